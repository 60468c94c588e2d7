#pragma once
// A customer's dishes: one to three in the game data (the order bubble has a layout for one, two and three).
// The list is kept inline, not on the heap, so a customer is a small record of plain numbers: a level's
// customers copy as one block and compare without following a pointer per customer.
#include <array>
#include <cstddef>
#include <initializer_list>
#include <stdexcept>

#include "game/data/Order.h"

class OrderList {
 public:
  using value_type = Order;
  static constexpr size_t kMostDishes = 3;
  static constexpr size_t capacity() { return kMostDishes; }

  OrderList() = default;
  OrderList(std::initializer_list<Order> orders) {
    for (Order order : orders) push_back(order);
  }

  size_t size() const { return static_cast<size_t>(count_); }
  bool empty() const { return count_ == 0; }
  const Order* begin() const { return items_.data(); }
  const Order* end() const { return items_.data() + count_; }
  const Order& operator[](size_t i) const { return items_[i]; }
  const Order& at(size_t i) const {
    if (i >= size()) throw std::out_of_range("OrderList::at: no dish at that place");
    return items_[i];
  }
  const Order& front() const { return items_[0]; }

  // Throws std::length_error on a fourth dish rather than writing past the list.
  void push_back(Order order) {
    if (size() == capacity()) throw std::length_error("OrderList::push_back: a customer orders at most 3 dishes");
    items_[static_cast<size_t>(count_++)] = order;
  }
  void clear() { *this = OrderList(); }

  // The places after the last dish always hold 0, so comparing every place is comparing the dishes.
  bool operator==(const OrderList&) const = default;

 private:
  int count_ = 0;  // an int, not a byte: the record has no padding, so equal lists are equal bytes
  std::array<Order, kMostDishes> items_{};
};

#pragma once
// Kind of a tappable place; decides the waiter's hand-over on arrival.
enum class PointType : int {
  Custmer = 0,
  MainFoodItem = 1,
  FoodProcesingStation = 2,
  Storage = 3,
  Dustbin = 4,
  EmptySpace = 5,
};

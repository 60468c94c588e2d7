#pragma once
// What record of the restaurant's shop an upgradeable kitchen item is matched with.
enum class ItemType : int {
  Food = 0,       // a food record, exact name
  Applinces = 1,  // a station record whose name contains the item's name
  Storage = 2,    // a station record, exact name
};

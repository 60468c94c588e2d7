/*
 * Tests upper limits in rising order, so the first match decides and numbers below 1 also get 80.
 */
#include "game/customers/PatienceTable.h"

int PatienceSeconds(int levelInRestaurant) {
  if (levelInRestaurant <= 1) return 80;
  if (levelInRestaurant == 2) return 60;
  if (levelInRestaurant <= 5) return 45;
  if (levelInRestaurant <= 10) return 40;
  if (levelInRestaurant <= 20) return 37;
  if (levelInRestaurant <= 30) return 35;
  return 30;
}

#pragma once
// Full patience of a customer, in seconds, by the level number within the restaurant (from 1):
// 80 on level 1, 60 on 2, 45 on 3-5, 40 on 6-10, 37 on 11-20, 35 on 21-30, 30 from 31 on.
int PatienceSeconds(int levelInRestaurant);

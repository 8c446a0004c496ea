#pragma once
// The car-type record shared by the shell (which reads data/cars.ini) and the
// simulation (which builds and drives cars from it).

#include <cstdint>

// One car type: twenty values of data/cars.ini.
struct TCarSpec {
  float cLENGTH = 1.5f;
  float cWIDTH = 1;
  float cHEIGHT = 0.5f;
  float cRADIUS = 0.2f;
  float cSTARTZ = 0;
  float cCMASS = 0.5f;
  float cWMASS = 0.3f;
  float cWHEEL_OFFSET = 0;
  float cWHEEL_OFFSET_X = 0;
  float cGUN_Z = 0.262f;
  float cGUN_X = 0.287f;
  float cSUSPENSION_ERP = 0.4f;
  float cSUSPENSION_CFM = 0.2f;
  float cMAX_SPEED = 15;
  float cACCEL = 0.1f;
  float cTURN_SPEED = 0.1f;
  float cMAX_STEER = 0.1f;
  float cHEALTH = 100;
  float cWHEEL_HEALTH = 20;
  std::int32_t cPRICE = 1000;
};

#include "models/car_geometry.h"

#include "cars/car_types.h"

namespace datagen::models {

CarGeometry carGeometry(const std::string& car) {
  const cars::CarType& t = cars::carType(car);
  return {t.cLENGTH, t.cWIDTH, t.cHEIGHT, t.cRADIUS, t.cWHEEL_OFFSET, t.cWHEEL_OFFSET_X, t.cGUN_X, t.cGUN_Z};
}

}  // namespace datagen::models

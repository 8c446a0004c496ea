#include "generator/progress.h"

namespace generator {

TProgress& nullProgress() {
  static NullProgress instance;
  return instance;
}

}  // namespace generator

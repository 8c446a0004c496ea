#pragma once
// Tests play into OpenAL Soft's null output, also when run outside CTest.

#include <cstdlib>

namespace testing_support {

inline void useNullAudioOutput() { ::setenv("ALSOFT_DRIVERS", "null", 0); }

}  // namespace testing_support

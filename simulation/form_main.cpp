#include "simulation/form_main.h"

TFormMainShared* FormMain = nullptr;

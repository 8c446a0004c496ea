#include "generator_ui/korvane_application.h"

int main(int argc, char** argv) { return korvane::generatorMain(argc, argv); }

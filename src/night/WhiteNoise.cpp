#include "night/WhiteNoise.h"

// The white-noise object carries its animation and sound in the scene; this component only names it.

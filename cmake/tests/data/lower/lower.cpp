#include "lower/lower.h"
#include "higher/higher.h"

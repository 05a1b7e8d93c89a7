#include "higher/higher.h"
#include "lower/lower.h"

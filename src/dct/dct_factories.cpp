#include "dct/dct_factories.h"

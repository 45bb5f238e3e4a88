// A generated picture that is as hard to code as a detailed photograph.
#pragma once

#include "examples/picture.h"

namespace da100 {

// Objects with sharp edges, smooth or rough, under film grain. It uses up a DA100 frame's bit budget.
Picture GeneratePhotograph(int width, int height);

}  // namespace da100

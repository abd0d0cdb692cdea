#include "HeadlessGame.h"

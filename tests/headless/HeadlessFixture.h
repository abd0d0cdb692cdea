// The headless game as a test fixture: each test on a game of its own.
#pragma once

#include <gtest/gtest.h>

#include "HeadlessGame.h"

class HeadlessGame : public ::testing::Test, public THeadlessGame {};

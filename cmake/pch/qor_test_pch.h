// Precompiled header of the test programs: the libraries' header plus
// GoogleTest and GoogleMock.
#pragma once

#include "qor_pch.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

// Umbrella for Component, Behaviour, Transform and GameObject (they need each other's definitions).
#pragma once

#include "engine/core/ComponentBase.h"
#include "engine/core/GameObject.h"

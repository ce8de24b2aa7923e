#pragma once
// Every action of the engine, for code that uses several kinds.

#include "engine/action/Action.h"
#include "engine/action/ActionFloat.h"
#include "engine/action/ActionManager.h"
#include "engine/action/Animate.h"
#include "engine/action/ColorActions.h"
#include "engine/action/CompositeActions.h"
#include "engine/action/EaseActions.h"
#include "engine/action/Easing.h"
#include "engine/action/InstantActions.h"
#include "engine/action/MoveActions.h"
#include "engine/action/TransformActions.h"

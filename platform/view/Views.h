#pragma once

// Everything a screen needs from the view layer; see README.md.
#include "platform/view/Button.h"
#include "platform/view/Color.h"
#include "platform/view/Component.h"
#include "platform/view/Font.h"
#include "platform/view/ForEach.h"
#include "platform/view/GeometryReader.h"
#include "platform/view/Image.h"
#include "platform/view/Navigation.h"
#include "platform/view/Presentation.h"
#include "platform/view/Shape.h"
#include "platform/view/ShapeStyle.h"
#include "platform/view/Stack.h"
#include "platform/view/TabView.h"
#include "platform/view/Text.h"
#include "platform/view/Transition.h"
#include "platform/view/View.h"

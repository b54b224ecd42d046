// The GUI kit as the binding uses it: the VSTGUI classes and the editor base.
// The same for every target; the drawing back end is chosen by the build.
#pragma once

#include "platform/gui/aeffguieditor.h"
#include "platform/gui/base_object.h"
#include "platform/gui/bitmap.h"
#include "platform/gui/button_state.h"
#include "platform/gui/color.h"
#include "platform/gui/draw_context.h"
#include "platform/gui/editor_interface.h"
#include "platform/gui/font_desc.h"
#include "platform/gui/frame.h"
#include "platform/gui/geometry.h"
#include "platform/gui/resource_description.h"
#include "platform/gui/view.h"
#include "platform/gui/view_container.h"

// The drawing layer in one include.
#pragma once

#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Brush.h"
#include "platform/gfx/Font.h"
#include "platform/gfx/FontFamily.h"
#include "platform/gfx/Graphics.h"
#include "platform/gfx/GraphicsPath.h"
#include "platform/gfx/Matrix.h"
#include "platform/gfx/Pen.h"
#include "platform/gfx/Recorder.h"
#include "platform/gfx/Region.h"
#include "platform/gfx/Startup.h"
#include "platform/gfx/StringFormat.h"
#include "platform/gfx/Types.h"

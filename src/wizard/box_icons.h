#pragma once
// The two icons of the exit confirmation box, linked into the program as
// data (resources/icons/).
#include "platform/embedded.h"

// 96 x 96: the box window's icon.
DECLARE_EMBEDDED(icon_box_icon)
// 16 x 16: the picture beside the message.
DECLARE_EMBEDDED(icon_box_picture)

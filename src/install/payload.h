#pragma once
// The application archive that setup.exe carries, linked into the program's
// read-only data by resources/payload: written to disk straight from there.
#include "platform/embedded.h"

DECLARE_EMBEDDED(payload_archive)

#pragma once
// The skins and long texts that the window designs show, all linked into the
// program as data (resources/).
#include "platform/design.h"
#include "platform/embedded.h"

DECLARE_EMBEDDED(art_background_red)
DECLARE_EMBEDDED(art_background_yellow)
DECLARE_EMBEDDED(text_license)
DECLARE_EMBEDDED(text_readme)

extern const ButtonSkin kStartSkin;
extern const ButtonSkin kNextSkin;
extern const ButtonSkin kBackSkin;
extern const ButtonSkin kExitSkin;
extern const ButtonSkin kBrowseSkin;
extern const ButtonSkin kFinishSkin;

// The long texts as zero-terminated GBK strings.
const char* LicenseText();
const char* ReadmeText();

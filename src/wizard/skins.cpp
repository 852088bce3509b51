#include "wizard/skins.h"

DECLARE_EMBEDDED(art_button_start_1)
DECLARE_EMBEDDED(art_button_start_2)
DECLARE_EMBEDDED(art_button_start_3)
DECLARE_EMBEDDED(art_button_next_1)
DECLARE_EMBEDDED(art_button_next_2)
DECLARE_EMBEDDED(art_button_next_3)
DECLARE_EMBEDDED(art_button_back_1)
DECLARE_EMBEDDED(art_button_back_2)
DECLARE_EMBEDDED(art_button_back_3)
DECLARE_EMBEDDED(art_button_exit_1)
DECLARE_EMBEDDED(art_button_exit_2)
DECLARE_EMBEDDED(art_button_exit_3)
DECLARE_EMBEDDED(art_button_browse_1)
DECLARE_EMBEDDED(art_button_browse_2)
DECLARE_EMBEDDED(art_button_browse_3)
DECLARE_EMBEDDED(art_button_finish_1)

const ButtonSkin kStartSkin{art_button_start_1, art_button_start_2, art_button_start_3};
const ButtonSkin kNextSkin{art_button_next_1, art_button_next_2, art_button_next_3};
const ButtonSkin kBackSkin{art_button_back_1, art_button_back_2, art_button_back_3};
const ButtonSkin kExitSkin{art_button_exit_1, art_button_exit_2, art_button_exit_3};
const ButtonSkin kBrowseSkin{art_button_browse_1, art_button_browse_2, art_button_browse_3};
// The finish skin has a single image, shown in every state.
const ButtonSkin kFinishSkin{art_button_finish_1, art_button_finish_1, art_button_finish_1};

// embed_binary() puts a zero byte after every blob, so the texts can be
// handed out as C strings where they stand.
const char* LicenseText() { return reinterpret_cast<const char*>(text_license().data()); }
const char* ReadmeText() { return reinterpret_cast<const char*>(text_readme().data()); }

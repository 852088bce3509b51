#pragma once
// The installation page's procedure, run by its Install button once the
// installation directory has been created.

// Writes the archive, pauses while the window handles input, extracts the
// archive with progress, then writes the settings files, the database paths,
// the shortcuts and the uninstall entry, and changes to the finish page. A
// failed write or extraction leaves the page with the failure text and the
// contact picture and label shown. Ends at once, quietly, when the page was
// closed during the pause.
void InstallProduct();

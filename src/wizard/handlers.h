#pragma once
// Every routine that a window design binds to an event.

// Page changes.
void OnWelcomeNext();
void OnLicenseNext();
void OnLicenseBack();
void OnDirectoryBack();
void OnInstallBack();

// License page.
void OnAgreementChanged();
void OnLicenseExit();

// Directory page.
void OnBrowseClicked();
void OnDirectoryNext();
void OnDirectoryExit();

// Installation page.
void OnInstallWindowCreated();
void OnInstallClicked();
void OnInstallExit();
void OnExtractProgress(int percentage);
void OnContactPicturePressed(int position, int keys);

// Finish page.
void OnFinishClicked();

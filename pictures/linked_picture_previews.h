// The previews that dialogs of lower layers lay over a placeholder and link to a picture
// file-name edit (the preferences' default logo, for one). InstallPictureServices
// installs them.
#pragma once

void InstallLinkedPicturePreviews();

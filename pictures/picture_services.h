// The services through which lower layers reach the pictures: the picture search folders
// (core), the cache's limit at start-up and its clearing at exit (the shared resources of
// core), the pictures of markup texts (values), the previews that dialogs of the interface
// layer show of a picture file name (ui), and the picture browser that the browse buttons
// of picture fields open (controls). The application installs them once, at
// start-up, before any of them is used.
#pragma once

void InstallPictureServices();

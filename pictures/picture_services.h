// The services through which lower layers reach the pictures: the picture search folders
// (core), the cache's limit at start-up and its clearing at exit (the shared resources of
// core), and the pictures of markup texts (values). The application installs them once, at
// start-up, before any of them is used.
#pragma once

void InstallPictureServices();

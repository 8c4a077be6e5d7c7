#pragma once

// Gives the image and animation creaters to their loaders, then registers
// the loaders of textures, images, transform images and animations under
// their type keys: "ianim", "timg", "img", "cimg", "dds", "bmp", "png",
// "jpg". The kernel calls it once at start-up; a key already taken keeps its
// first registration.
void RegisterGraphicsLoaders();

list(APPEND ENGINE_SOURCES
  graphics/CommonAnimation.cpp
  graphics/CommonImage.cpp
  graphics/CompositeImage.cpp
  graphics/GraphicsLoaders.cpp
  graphics/Image.cpp
  graphics/ImageAnimation.cpp
  graphics/ImageCreaters.cpp
  graphics/ImageLoader.cpp
  graphics/Texture.cpp
  graphics/TextureLoader.cpp
  graphics/TransformImage.cpp
  graphics/TransformImageLoader.cpp
)

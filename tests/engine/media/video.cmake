list(APPEND ENGINE_TEST_SOURCES engine/media/VideoPlayerTest.cpp)

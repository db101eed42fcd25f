// The texture manager: image files loaded once and shared by reference count.

#include "support.h"

#include <maya/MTextureManager.h>
#include <maya/MViewport2Renderer.h>
#include <standin/maya/viewport.h>

#include <gtest/gtest.h>

namespace {

using render_test::ScratchDir;

MHWRender::MTextureManager& textures() {
    return *MHWRender::MRenderer::theRenderer(true)->getTextureManager();
}

TEST(TextureManager, SharesOneTexturePerFileAndFreesItAtTheLastRelease) {
    ScratchDir dir;
    const std::string png = dir.write_png("eye.png", 8, 4);
    MHWRender::MTexture* a = textures().acquireTexture(png.c_str(), 0, true, MString(), -1);
    ASSERT_NE(a, nullptr);
    // Another spelling of the same file, through the context-node form.
    const std::string other = dir.file("./eye.png");
    // The "./" makes the two strings differ, so equal pointers show that textures are matched by
    // file and not by spelling.
    MHWRender::MTexture* b = textures().acquireTexture(other.c_str(), "node1", 0, true);
    EXPECT_EQ(a, b);
    EXPECT_EQ(standin::maya::texture_reference_count(png), 2);
    EXPECT_EQ(standin::maya::texture_load_count(), 1);
    EXPECT_EQ(standin::maya::live_texture_count(), 1);

    const auto info = standin::maya::texture_info(a);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->width, 8);
    EXPECT_EQ(info->height, 4);
    EXPECT_EQ(info->channels, 4);
    // A full chain halves each side down to one pixel: 8x4, 4x2, 2x1, 1x1, which is four levels.
    EXPECT_EQ(info->mipmap_levels, 4);
    EXPECT_TRUE(a->hasAlpha());
    EXPECT_EQ(std::string(a->name().asChar()), std::filesystem::canonical(png).string());

    // a and b are the same pointer, yet each acquire needs its own release: the first takes the
    // count from 2 to 1, the second frees the texture.
    textures().releaseTexture(a);
    EXPECT_EQ(standin::maya::texture_reference_count(png), 1);
    textures().releaseTexture(b);
    EXPECT_EQ(standin::maya::texture_reference_count(png), 0);
    EXPECT_EQ(standin::maya::live_texture_count(), 0);
    // Releasing what is gone, or nothing, is harmless.
    textures().releaseTexture(nullptr);

    // A new acquire reads the file again.
    MHWRender::MTexture* c =
        textures().acquireTexture(MHWRender::MTextureArguments(png.c_str(), 1));
    ASSERT_NE(c, nullptr);
    // The load count is a running total that releases do not lower, so the second read of the file
    // makes it 2.
    EXPECT_EQ(standin::maya::texture_load_count(), 2);
    EXPECT_EQ(standin::maya::texture_info(c)->mipmap_levels, 1);
    textures().releaseTexture(c);
}

TEST(TextureManager, GivesNullForPathsThatNameNoReadableImage) {
    ScratchDir dir;
    const std::string garbage = dir.write("broken.png", "not an image at all");
    std::filesystem::create_directory(dir.file("folder.png"));
    for (const std::string& path :
         {std::string(), dir.file("missing.png"), garbage, dir.file("folder.png")}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(textures().acquireTexture(path.c_str()), nullptr);
    }
    EXPECT_EQ(standin::maya::live_texture_count(), 0);
    EXPECT_EQ(standin::maya::texture_load_count(), 0);
    // Failed requests are recorded too, in call order and with the text as it was passed in.
    EXPECT_EQ(
        standin::maya::texture_requests(),
        (std::vector<std::string>{"", dir.file("missing.png"), garbage, dir.file("folder.png")}));
}

TEST(TextureManager, FindsRelativePathsInImagePaths) {
    ScratchDir dir;
    dir.write_png("maps/iris.png", 2, 2);
    // This failure is not remembered: the same name succeeds below once its folder is an image
    // path.
    EXPECT_EQ(textures().acquireTexture("iris.png"), nullptr);
    EXPECT_EQ(textures().addImagePath(dir.file("none").c_str()), MStatus::kInvalidParameter);
    ASSERT_EQ(textures().addImagePath(dir.file("maps").c_str()), MStatus::kSuccess);
    MHWRender::MTexture* t = textures().acquireTexture("iris.png");
    ASSERT_NE(t, nullptr);
    // The texture was acquired by its bare name but is counted under the full path it resolved to.
    EXPECT_EQ(standin::maya::texture_reference_count(dir.file("maps/iris.png")), 1);
    textures().releaseTexture(t);
}

}  // namespace

// The bar's item pictures, made by the game itself in a window on a virtual display.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

namespace fs = std::filesystem;

namespace {

std::string Read(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(RenderIcons, WritesOnePictureOfEachBarItemOnATransparentBackground) {
    // Without the virtual display tool the test is skipped, not failed.
    if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    const fs::path dir = fs::temp_directory_path() / ("tidyroom-icons-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    // The output file lies beside the folder, not in it: the folder has just been removed, and the
    // shell cannot redirect into a folder that is missing.
    const fs::path out = dir.string() + ".txt";
    // With -a, xvfb-run looks for a free display number, so displays already in use do not stop
    // the run.
    const std::string command = "xvfb-run -a -s '-screen 0 800x1200x24' " + std::string(TIDYROOM_BINARY) +
                                " --store :memory: --render-icons " + (dir / "made").string() + " > " + out.string() +
                                " 2>&1";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << Read(out);

    // The pictures the game ships are these very ones.
    for (const char* item : {"Table", "Lamp", "Plant", "Armchair"}) {
        SCOPED_TRACE(item);
        const fs::path made = dir / "made" / (std::string(item) + " Icon.png");
        int w = 0, h = 0, channels = 0;
        // The final 4 asks for four bytes per pixel whatever the file holds, while channels still
        // reports the file's own count. The check on channels therefore proves that the file has
        // alpha.
        unsigned char* rgba = stbi_load(made.c_str(), &w, &h, &channels, 4);
        ASSERT_NE(rgba, nullptr) << made;
        EXPECT_EQ(w, 256);
        EXPECT_EQ(h, 256);
        EXPECT_EQ(channels, 4);
        int opaque = 0, clear = 0;
        // Alpha is the fourth byte of each pixel. Of 65536 pixels, more than 3276 must be fully
        // opaque and more than 13107 fully clear; half-transparent edges count for neither.
        for (int i = 0; i < w * h; ++i) {
            opaque += rgba[i * 4 + 3] == 255;
            clear += rgba[i * 4 + 3] == 0;
        }
        EXPECT_EQ(rgba[3], 0) << "a corner shows the background";
        EXPECT_GT(opaque, w * h / 20) << "the item fills a good part of the picture";
        EXPECT_GT(clear, w * h / 5) << "around the item the picture is see-through";
        stbi_image_free(rgba);
        EXPECT_TRUE(fs::exists(fs::path(TIDYROOM_CONTENT_DIR) / "images" / made.filename()));
    }
    fs::remove_all(dir);
    fs::remove(out);
}

} // namespace

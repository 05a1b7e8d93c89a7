#pragma once

#include <cstddef>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vorn::gui::wx {

class App;

// One row of the table the build generates from a program's resource folder
// (see cmake/VornResources.cmake). The bytes live as long as the program.
struct EmbeddedResource {
    const char* type;
    const char* name;
    int scale;
    const unsigned char* data;
    std::size_t size;
};

// One resource at one scale (percent; 100 is 96 dpi). data is not owned.
struct ImageResourceVariant {
    std::string type;
    std::string name;
    int scale = 100;
    const unsigned char* data = nullptr;
    std::size_t size = 0;
};

// The program's resources by type ("png", "svg", "string"), name and scale.
// Filled once at start-up and only read afterwards, on the GUI thread.
class ImageResources {
public:
    using Variants = std::vector<ImageResourceVariant>;

    // Keeps the variants of a name sorted by scale; the same scale replaces.
    void addVariant(ImageResourceVariant variant);
    // Null when the type or the name is missing.
    const Variants* variants(std::string_view type, std::string_view name) const;
    // The first variant whose scale is at least the one asked for, else the
    // largest; null when the type or the name is missing.
    const ImageResourceVariant* variant(std::string_view type, std::string_view name, int scale) const;

private:
    std::map<std::string, std::map<std::string, Variants, std::less<>>, std::less<>> types_;
};

// The program's collection. It belongs to the running application: asking
// while there is none throws InternalException "App pointer invalid".
ImageResources& imageResources();
// The same check against a given application (null: none).
ImageResources& imageResourcesOf(const App* app);

// Adds every row of a generated table to the program's collection.
void fillImageResources(std::span<const EmbeddedResource> table);

}  // namespace vorn::gui::wx

// Every field of every registered component can be written in content.
#include <gtest/gtest.h>

#include "Core/Registration/RegisterGameTypes.h"
#include "platform/content/TypeRegistry.h"

TEST(TypeRegistry, NoFieldIsNamedLikeAKeyTheLoaderReadsItself) {
    auto& registry = platform::TypeRegistry::Instance();
    platform::RegisterPlatformTypes(registry);
    Core::Registration::RegisterGameTypes(registry);
    ASSERT_FALSE(registry.All().empty());
    // A component's JSON names its type under "type" and switches it with "enabled":
    // a field of either name could never be set from content.
    for (const platform::TypeInfo* type : registry.All())
        for (const std::string& field : type->fieldNames) {
            EXPECT_NE(field, "type") << type->name;
            EXPECT_NE(field, "enabled") << type->name;
        }
}

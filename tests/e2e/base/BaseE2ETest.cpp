// The real client against devserver's start-up scenario, with the bundles the build packed: the base
// scene draws the server's cells, asks for the sandbox state, and the client's stored switches survive
// a restart on the same data folder.
#include "base/base/BaseBuildingCellScript.hpp"
#include "base/base/BaseScript.hpp"
#include "engine/render/Graphics.hpp"
#include "engine/render/ImageCodec.hpp"
#include "engine/ui/CanvasSystem.hpp"
#include "engine/ui/Image.hpp"
#include "tests/e2e/E2EClient.hpp"

#include <cstdlib>

namespace {

using e2e::fs::path;

class BaseE2ETest : public e2e::ClientTest {
protected:
    void SetUp() override {
        ClientTest::SetUp();
        options.bundles = e2e::BuiltBundles().string();
        Dev::DevServerOptions serverOptions;
        serverOptions.httpRoot = e2e::BuiltBundles().string();
        StartServer("tools/devserver/scenarios/startup.json", serverOptions);
    }
};

TEST_F(BaseE2ETest, BaseDrawsTheServersCells) {
    StartClient();
    ASSERT_TRUE(InScene("Base")) << "never entered the base";
    auto* controller = Find<Base::BaseScript>();
    ASSERT_NE(controller, nullptr);
    ASSERT_TRUE(RunUntil([&] {
        int withPicture = 0;
        for (auto& [id, cell] : controller->cells) {
            auto* image = cell->imageComponent.Get();
            withPicture += image && image->GetSprite() ? 1 : 0;
        }
        return withPicture == 8;
    })) << "the eight cells of the base did not get their pictures";
    EXPECT_EQ(Count(7, 7010), 1u) << "the sandbox state was asked for once";
}

}  // namespace

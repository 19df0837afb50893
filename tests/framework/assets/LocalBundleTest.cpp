// Addresses with the base "localbundle" are read from the client's built-in bundle folder, through the real
// bundle loader and template manager, as the popup host asks for them.
#include "AssetManagersFixture.hpp"
#include "core/startup/SceneExtension.hpp"
#include "engine/log/Log.hpp"
#include "framework/popups/Popup.hpp"
#include "framework/popups/PopupEvent.hpp"
#include "framework/popups/PopupManager.hpp"
#include "framework/popups/PopupParent.hpp"
#include "framework/tutorial/TutorialManager.hpp"
#include "framework/popups/PopupTypeTable.hpp"
#include "framework/popups/records/ShopView.hpp"

namespace LocalBundleTests {

// Stands in for the real shop script: it keeps the view handed to InitItems, so a test can tell
// that the instantiated template was also given its data.
class ShopPopup : public Popup<Shop::ShopView> {
public:
    using Popup::InitItems;
    // The using-declaration above keeps the base's other InitItems overloads visible; without it,
    // this override would hide them by name.
    void InitItems(const std::shared_ptr<Shop::ShopView>& view) override { currentView = view; }
    // The same string is registered in SetUp and written as the component type in the Shop
    // template, so all three must change together.
    std::string TypeName() const override { return "LocalBundleTests::ShopPopup"; }
};

// A "popup" bundle whose Shop template carries the shop script and a child to find after instantiation.
engine::AssetBundleWriter PopupBundle(const std::string& title) {
    engine::AssetBundleWriter writer("popup", 1);
    // The title is pasted into the JSON without escaping, so it must not hold quotes or
    // backslashes.
    writer.AddTemplate("Shop", R"({"name": "Shop", "components": [{"type": "LocalBundleTests::ShopPopup"}],
        "children": [{"name": "Title", "components": [{"type": "Demo::Label", "text": ")" +
                                   title + R"("}]}]})");
    return writer;
}

class LocalBundleTest : public AssetManagersFixture {
protected:
    void SetUp() override {
        AssetManagersFixture::SetUp();
        // The type has to be registered before a template that names it is instantiated, otherwise
        // the loader has no class for that string.
        engine::ComponentRegistry::Register<ShopPopup>("LocalBundleTests::ShopPopup");
        SceneExtension::Reset();
        // The folder sits one level below scratch, so a name such as "../popup" would lead to
        // scratch/popup, where the refusal test puts a real bundle.
        builtin = scratch / "builtin";
        std::filesystem::create_directories(builtin);
        // The path is static and outlives the fixture object; TearDown clears it so that later
        // tests do not inherit this folder.
        AssetBundles::AssetBundleManager::builtinBundlesPath = builtin.string();
        managers->AddComponent<PopupManager>();
        // the popup host goes on the last child of the last root
        auto* canvas = engine::SceneObject::Create("Canvas");
        engine::SceneObject::Create("Popups", canvas);
    }
    void TearDown() override {
        AssetBundles::AssetBundleManager::builtinBundlesPath.clear();
        AssetManagersFixture::TearDown();
    }

    // Queues a shop view with the address; the host once its template is instantiated, else nullptr.
    PopupParent* ShowShop(const std::string& prefabUrl) {
        auto view = std::make_shared<Shop::ShopView>();
        view->prefabUrl = prefabUrl;
        Messenger<std::shared_ptr<PopupView>>::Broadcast(POPUP_EVENT::ADD_POPUP_TO_QUEUE, view);
        PopupParent* host = nullptr;
        // The wait ends on success, but also when there is no host or its view has been cleared,
        // so a dropped popup does not use up the frame limit. The result of the wait can be
        // ignored because the return statement checks the state again.
        FramesUntil([&] {
            host = PopupParent::Current();
            return host == nullptr || host->View == nullptr || host->isLoaded();
        });
        // Comparing the view pointer makes sure the loaded popup belongs to this request and not
        // to another queued view.
        return host && host->View == view && host->isLoaded() ? host : nullptr;
    }

    std::filesystem::path builtin;
};

TEST_F(LocalBundleTest, APopupTemplateComesFromTheBuiltInFolderNotTheNetwork) {
    ASSERT_TRUE(PopupBundle("built in").WriteFile(builtin / "popup"));
    const std::string address = PopupTypeTable::LocalPrefabUrl("Shop");
    // Pins the address format the other cases are written in: kind, base, bundle name and version
    // separated by percent signs, then the template name after the hash.
    ASSERT_EQ(address, "ab%localbundle%popup%1#Shop");
    engine::LogCapture log;

    PopupParent* host = ShowShop(address);
    ASSERT_NE(host, nullptr) << "the Shop template was not instantiated";
    auto* script = host->gameObject()->GetComponentInChildren<ShopPopup>(true);
    ASSERT_NE(script, nullptr);
    ASSERT_TRUE(script->currentView);
    auto* title = script->gameObject()->Find("Title");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->GetComponent<Demo::Label>()->text, "built in");
    // The in-memory cache is keyed by the bare bundle name, while the versioned cache checked next
    // takes name and version.
    EXPECT_EQ(loader->assetBundleCache.count("popup"), 1u);
    EXPECT_FALSE(cache->Contains("popup", 1)) << "nothing was downloaded into the versioned cache";
    EXPECT_TRUE(BundleLoadedTexts().empty());
    EXPECT_FALSE(log.Contains(engine::LogLevel::ERROR, "refused"));
}

// One address that must not produce a popup. With folderKnown false the built-in path is cleared
// before the request; logLine is the error text that must appear.
struct RefusedCase {
    const char* label;
    const char* address;
    bool folderKnown;
    const char* logLine;
};

// The first four fail on the bundle name itself. "Missing" has an acceptable name but no file
// behind it, and "NoFolder" has a good name but no folder to look in, so these two reach later
// steps and log other messages.
const RefusedCase kRefused[] = {
    {"ParentFolder", "ab%localbundle%../popup%1#Shop", true, "Bundle name \"../popup\" refused"},
    {"SubFolder", "ab%localbundle%sub/popup%1#Shop", true, "Bundle name \"sub/popup\" refused"},
    {"Space", "ab%localbundle%pop up%1#Shop", true, "Bundle name \"pop up\" refused"},
    {"Empty", "ab%localbundle%%1#Shop", true, "Bundle name \"\" refused"},
    {"Missing", "ab%localbundle%absent%1#Shop", true,
     "loaded bundle is Null!!! url: ab%localbundle%absent%1"},
    {"NoFolder", "ab%localbundle%popup%1#Shop", false, "Built-in bundle \"popup\" cannot be read"},
};

class LocalBundleRefusedTest : public LocalBundleTest, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(LocalBundleRefusedTest, IsLoggedAndThePopupDropped) {
    const auto& c = GetParam();
    // real bundles where a name that escapes the folder would land
    ASSERT_TRUE(PopupBundle("escaped").WriteFile(scratch / "popup"));
    std::filesystem::create_directories(builtin / "sub");
    ASSERT_TRUE(PopupBundle("escaped").WriteFile(builtin / "sub" / "popup"));
    // This file exists under exactly the requested name, so the "Space" case can fail only because
    // of the name and not because nothing was found.
    ASSERT_TRUE(PopupBundle("pop up").WriteFile(builtin / "pop up"));
    if (!c.folderKnown) {
        AssetBundles::AssetBundleManager::builtinBundlesPath.clear();
    }
    engine::LogCapture log;

    EXPECT_EQ(ShowShop(c.address), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::ERROR, c.logLine)) << c.logLine;
    EXPECT_TRUE(log.Contains(engine::LogLevel::ERROR, "view dropped"));
    // A bundle that was read in spite of its name would show up here, even if its popup was
    // dropped afterwards.
    EXPECT_TRUE(loader->assetBundleCache.empty());
}

// The label becomes part of the test name, so it must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Addresses, LocalBundleRefusedTest, ::testing::ValuesIn(kRefused),
                         [](const auto& info) { return std::string(info.param.label); });

struct LocalCase {
    const char* address;
    bool local;
};

// The base must equal "localbundle" exactly: a URL that ends in it or a trailing slash does not
// count. The kind may be "ab" or "sb", but an address without its version field is not local
// either.
const LocalCase kLocal[] = {
    {"ab%localbundle%popup%1", true},
    {"sb%localbundle%World%2%512", true},
    {"ab%http://h/localbundle%popup%1", false},
    {"ab%localbundle/%popup%1", false},
    {"ab%localbundle%popup", false},
    {"localbundle", false},
};

TEST(LocalBundleAddressTest, OnlyTheBaseLocalbundleIsLocal) {
    for (const auto& c : kLocal) {
        EXPECT_EQ(AssetBundleInfo::FromUrl(c.address).IsLocalBundle(), c.local) << c.address;
    }
}

}  // namespace LocalBundleTests

#include <stdexcept>

#include "AssetsFixture.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace ht::test {
namespace {

// Remembers what its fields held when it woke.
class Paper : public Component {
public:
    int night = 0;
    int nightAtAwake = -1;
    bool parentAtAwake = false;
    int starts = 0;
    void Awake() override {
        nightAtAwake = night;
        parentAtAwake = gameObject().parent() != nullptr;
    }
    void Start() override { ++starts; }
};

class PrefabTest : public AssetsFixture {
protected:
    void SetUp() override {
        AssetsFixture::SetUp();
        Assets::RegisterPrefab("Newspapers/3", [](GameObject& root) {
            root.transform.localPosition = {1, 2, 0};
            root.AddComponent<Paper>().night = 3;
            root.AddChild("Headline").AddComponent<Paper>().night = 30;
        });
        holder = &scene.CreateRoot("Canvas");
        holder->transform.localPosition = {100, 100, 0};
        scene.GoLive();
    }
    Scene scene{"Test"};
    GameObject* holder = nullptr;
};

TEST_F(PrefabTest, InstanceWakesWithTheBuildersFieldsAndKeepsItsLocalPlacement) {
    GameObject* paper = Assets::Instantiate("Newspapers/3", *holder);
    ASSERT_NE(paper, nullptr);
    EXPECT_EQ(paper->parent(), holder);
    EXPECT_EQ(holder->children().back().get(), paper);
    EXPECT_EQ(paper->name(), "3");
    EXPECT_EQ(paper->transform.localPosition, (Vec3{1, 2, 0}));

    auto* top = paper->GetComponent<Paper>();
    auto* headline = paper->Find("Headline")->GetComponent<Paper>();
    ASSERT_TRUE(top && headline);
    EXPECT_EQ(top->nightAtAwake, 3);
    EXPECT_TRUE(top->parentAtAwake) << "woken only once attached";
    EXPECT_EQ(headline->nightAtAwake, 30);
    scene.RunStarts();
    EXPECT_EQ(top->starts, 1);
}

TEST_F(PrefabTest, EachInstanceIsItsOwn) {
    GameObject* a = Assets::Instantiate("Newspapers/3", *holder);
    GameObject* b = Assets::Instantiate("Newspapers/3", *holder);
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    a->GetComponent<Paper>()->night = 99;
    EXPECT_EQ(b->GetComponent<Paper>()->night, 3);
    EXPECT_EQ(holder->children().size(), 2u);
}

TEST_F(PrefabTest, InactiveParentDefersWaking) {
    holder->SetActive(false);
    GameObject* paper = Assets::Instantiate("Newspapers/3", *holder);
    ASSERT_NE(paper, nullptr);
    EXPECT_EQ(paper->GetComponent<Paper>()->nightAtAwake, -1);
    holder->SetActive(true);
    EXPECT_EQ(paper->GetComponent<Paper>()->nightAtAwake, 3);
}

TEST_F(PrefabTest, UnknownPrefabGivesNullAndOneWarning) {
    EXPECT_EQ(Assets::Instantiate("Newspapers/8", *holder), nullptr);
    EXPECT_EQ(Assets::Instantiate("Newspapers/8", *holder), nullptr);
    EXPECT_EQ(warnings.size(), 1u);
    EXPECT_TRUE(holder->children().empty());
}

TEST_F(PrefabTest, BuilderThatThrowsLeavesNothingBehind) {
    Assets::RegisterPrefab("Broken", [](GameObject& root) {
        root.AddComponent<Paper>();
        throw std::runtime_error("no paper left");
    });
    EXPECT_EQ(Assets::Instantiate("Broken", *holder), nullptr);
    EXPECT_TRUE(holder->children().empty());
}

}  // namespace
}  // namespace ht::test

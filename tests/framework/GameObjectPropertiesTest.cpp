/*
 * Checks how a game object turns property names and texts into state, and how its named events
 * reach handlers. A write by name goes first to a bound variable or callback, then to the object
 * or its visual, and otherwise stays behind as text that a later binding picks up. The event tests
 * register static functions as delegates and fire them on objects made through the fixture, with
 * static pointers carrying the results out.
 */
#include "SceneFixture.h"

#include "core/NameRegistry.h"
#include "framework/ObjectIds.h"
#include "framework/PropertyBinding.h"

namespace {

using cGameObjectProperties = cSceneFixture;

// Answers "shader" itself, as a model visual would, and reads nothing back.
class cShaderVisual : public cVisual
{
public:
    // False marks the id as not handled here, so no text but the shader's is kept.
    bool SetProperty(int32_t id, const std::string& text) override
    {
        if (id != ID_SHADER)
            return false;
        shader = text;
        return true;
    }
    std::string shader;
};

// Keeps a text through a getter and a setter.
struct cCaption
{
    // The brackets show which path a read took: "new" comes back as "[new]" through this getter,
    // but a stored copy would read as plain "new".
    void Get(std::string& out) { out = "[" + text + "]"; }
    void Set(const std::string& in) { text = in; }
    std::string text;
};

} // namespace

TEST_F(cGameObjectProperties, BuiltInPropertiesReadAndWriteAsText)
{
    cGameObject* object = Add("object");
    struct
    {
        const char* name;
        const char* written;
        const char* read;
    } cases[] = {
        {"sort", "12abc", "12"}, {"sort", "abc", "0"},          {"sort", "-7", "-7"},
        {"visible", "yes", "false"}, {"visible", "1", "true"},  {"visible", "True", "false"},
        {"opaque", "true", "true"},  {"light_rec", "1", "true"}, {"light_rec", "0", "false"},
    };
    // The rows write to one object in order, so the checks after the loop see what the last row
    // for each property left. For "visible" that is "True", which counts as false.
    for (const auto& c : cases) {
        EXPECT_TRUE(object->SetPropertyByName(c.name, c.written)) << c.name;
        EXPECT_EQ(object->GetPropertyByName(c.name), c.read) << c.name << " = " << c.written;
    }
    EXPECT_FALSE(object->IsVisible());
    EXPECT_TRUE(object->HasFlag(Opaque));
    // "collision" always reports success, even when no shape comes of it.
    EXPECT_TRUE(object->SetPropertyByName("collision", "no_such_model.part"));
}

TEST_F(cGameObjectProperties, UnknownPropertiesAreStoredAndCarriedIntoLaterBindings)
{
    cGameObject* object = Add("object");
    EXPECT_EQ(object->GetPropertyByName("never_set"), "");
    EXPECT_TRUE(object->SetPropertyByName("variants", "3"));
    EXPECT_EQ(object->GetPropertyByName("variants"), "3");

    int32_t variants = 0;
    // Binding hands the stored "3" to the variable at once. Later writes are parsed into it, and
    // "5x" gives 5 because the trailing letter is dropped.
    object->Properties().BindInt("variants", &variants);
    EXPECT_EQ(variants, 3);
    object->SetPropertyByName("variants", "5x");
    EXPECT_EQ(variants, 5);

    cCaption caption;
    object->SetPropertyByName("caption", "old");
    // The stored "old" goes through Set during the binding, so caption.text is filled without
    // another write.
    BindPropertyCallbacks(object, "caption", &caption, &cCaption::Get, &cCaption::Set);
    EXPECT_EQ(caption.text, "old");
    object->SetPropertyByName("caption", "new");
    EXPECT_EQ(object->GetPropertyByName("caption"), "[new]");

    bool flag = false;
    object->SetPropertyByName("flagged", "true");
    BindNamedProperty(object, "flagged", &flag);
    EXPECT_TRUE(flag);
}

// A binder beats the object's own handling, which beats the stored text.
TEST_F(cGameObjectProperties, BindersComeBeforeTheObjectAndTheVisual)
{
    cGameObject* object = Add("object");
    cShaderVisual visual;
    // The visual is a local, so it has to be detached again before the test body ends.
    object->SetVisual(&visual);

    EXPECT_TRUE(object->SetPropertyByName("shader", "glow"));
    EXPECT_EQ(visual.shader, "glow");
    // The visual reads nothing back and nothing was stored.
    EXPECT_EQ(object->GetPropertyByName("shader"), "");

    int32_t sort = 0;
    object->Properties().BindInt("sort", &sort);
    // The bound variable takes the 9 and the write ends there, so the object's own sort key stays
    // 0.
    object->SetPropertyByName("sort", "9");
    EXPECT_EQ(sort, 9);
    EXPECT_EQ(object->GetSortKey(), 0);
    object->SetVisual(nullptr);
}

TEST_F(cGameObjectProperties, FixedNamesKeepTheirIdsWhateverWasLookedUpBefore)
{
    DestroyManager();
    cNameRegistry* names = cNameRegistry::Instance();
    // These lookups come before the new manager exists. If ids simply followed the order of first
    // lookup, they would push the fixed names off their table positions.
    names->GetId("sort");
    names->GetId("on_input");
    m_manager = new cSceneManager(sSceneSetup{false});
    for (int32_t id = 0; id < FIXED_NAME_COUNT; ++id)
        EXPECT_EQ(names->GetId(kFixedObjectNames[id]), id) << kFixedObjectNames[id];
}

TEST_F(cGameObjectProperties, HandlersMayReplaceThemselvesWhileTheyRun)
{
    // Functions of a local struct can't use the test's automatic variables, so statics pass the
    // log and the result.
    static cGameObject* replaced;
    static std::vector<std::string>* log;
    std::vector<std::string> calls;
    log = &calls;
    struct Handlers
    {
        static void First(cGameObject* object)
        {
            // Drops the last reference to this very handler.
            object->SetEventHandler("on_click", MakeDelegate(&Handlers::Second));
            // Using the argument after the replacement checks that the running call survives
            // losing its registration.
            replaced = object;
            log->push_back("first");
        }
        static void Second(cGameObject*) { log->push_back("second"); }
    };
    cGameObject* button = Add("button");
    button->SetEventHandler("on_click", MakeDelegate(&Handlers::First));
    button->FireEvent("on_click");
    button->FireEvent("on_click");
    // An empty delegate clears the handler, so the third click logs nothing.
    button->SetEventHandler("on_click", {});
    button->FireEvent("on_click");
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(replaced, button);
}

TEST_F(cGameObjectProperties, EventsCarryTheirArgumentAndPropertiesReachObjectsByName)
{
    static cGameObject* received;
    struct Handlers
    {
        static void OnRun(cGameObject* object) { received = object; }
    };
    cGameObject* map = Add("map");
    cGameObject* location = Add("location", map);
    map->SetEventHandler("on_level_run", MakeDelegate(&Handlers::OnRun));
    map->FireEvent("on_level_run", location);
    EXPECT_EQ(received, location);
    // Without an argument, the handler receives the object that fired the event.
    map->FireEvent("on_level_run");
    EXPECT_EQ(received, map);

    EXPECT_TRUE(SetObjectPropertyByName(location, "text_id", "rename"));
    EXPECT_EQ(location->GetPropertyByName("text_id"), "rename");
    EXPECT_FALSE(SetObjectPropertyByName(nullptr, "text_id", "rename"));
}

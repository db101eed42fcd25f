// The fragment manager: reading, checking and registering fragments and graphs.

#include "support.h"

#include <maya/MFragmentManager.h>
#include <maya/MViewport2Renderer.h>
#include <standin/maya/viewport.h>

#include <gtest/gtest.h>

namespace {

using render_test::fragment_graph;
using render_test::ScratchDir;
using render_test::shade_fragment;

// Checks how fragment and graph XML is read, validated and stored under its declared name. Most
// tests build a document from the constants and helpers here, hand it to the manager and read the
// stored result back through fragment_info. A refused document gives an empty name and must leave
// nothing registered. Graphs depend on order: register_pieces has to run first, because their
// references are looked up among the fragments already registered. The tests expect an empty
// manager at the start.
MHWRender::MFragmentManager& manager() {
    MHWRender::MRenderer* renderer = MHWRender::MRenderer::theRenderer(true);
    EXPECT_NE(renderer, nullptr);
    return *renderer->getFragmentManager();
}

// The order of the properties matters to the tests, which read baseColor at index 0 and uv at
// index 4. Only baseColor and amount have a value, so the other three have no default.
const std::string kTint = shade_fragment(
    "demoTint",
    "<float3 name=\"baseColor\"/><float name=\"amount\"/><texture2 name=\"map\"/>"
    "<sampler name=\"mapSampler\"/>"
    "<float2 name=\"uv\" semantic=\"mayaUvCoordSemantic\" flags=\"varyingInputParam\"/>",
    "<float3 name=\"baseColor\" value=\"1.0,0.5,0.25\"/><float name=\"amount\" value=\"0.5\"/>");

const std::string kLit = shade_fragment("demoLit", "<float3 name=\"color\"/><bool name=\"lit\"/>",
                                        "<bool name=\"lit\" value=\"true\"/>");

// The value for "strength" is always included, so the properties passed in should expose a
// parameter of that name. To replace the fragments a caller must also give the outputs, since they
// come earlier in the argument list.
std::string demo_graph(
    const std::string& connections, const std::string& properties,
    const std::string& outputs = "<float3 name=\"outColor\" ref=\"shade.outColor\"/>",
    const std::string& fragments =
        "<fragment_ref name=\"tint\" ref=\"demoTint\"/>"
        "<fragment_ref name=\"shade\" ref=\"demoLit\"/>") {
    return fragment_graph("demoGraph", fragments, connections, properties,
                          "<float name=\"strength\" value=\"0.75\"/>", outputs);
}

const std::string kGoodConnections = "<connect from=\"tint.outColor\" to=\"shade.color\"/>";
// The exposed name may differ from the fragment's own: "strength" stands for tint.amount.
// shade.color is not exposed because the connection feeds it.
const std::string kGoodProperties =
    "<float3 name=\"baseColor\" ref=\"tint.baseColor\"/>"
    "<float name=\"strength\" ref=\"tint.amount\"/>"
    "<texture2 name=\"map\" ref=\"tint.map\"/><sampler name=\"mapSampler\" "
    "ref=\"tint.mapSampler\"/>"
    "<bool name=\"lit\" ref=\"shade.lit\"/>";

// Registers the two fragments that demo_graph refers to, one visible and one hidden. Hidden
// fragments resolve in graphs like the others.
void register_pieces() {
    ASSERT_EQ(manager().addShadeFragmentFromBuffer(kTint.c_str(), false), "demoTint");
    ASSERT_EQ(manager().addShadeFragmentFromBuffer(kLit.c_str(), true), "demoLit");
}

TEST(FragmentManager, RegistersAShadeFragmentFromItsFileUnderItsDeclaredName) {
    ScratchDir dir;
    // The file name differs from the declared name on purpose, so the checks can tell which of the
    // two the manager uses.
    const std::string path = dir.write("tint_file.xml", kTint);
    EXPECT_EQ(manager().addShadeFragmentFromFile(path.c_str(), false), "demoTint");
    EXPECT_TRUE(manager().hasFragment("demoTint"));
    EXPECT_FALSE(manager().hasFragment("tint_file"));
    EXPECT_EQ(standin::maya::fragment_files_read(), std::vector<std::string>{path});

    const auto info = standin::maya::fragment_info("demoTint");
    ASSERT_TRUE(info);
    EXPECT_FALSE(info->graph);
    ASSERT_EQ(info->properties.size(), 5u);
    EXPECT_EQ(info->properties[0].type, "float3");
    // Defaults are kept as the text in the XML, not as parsed numbers.
    EXPECT_EQ(info->properties[0].default_value, "1.0,0.5,0.25");
    EXPECT_EQ(info->properties[4].semantic, "mayaUvCoordSemantic");
    ASSERT_EQ(info->outputs.size(), 1u);
    EXPECT_EQ(info->outputs[0].name, "outColor");

    MString xml;
    EXPECT_TRUE(manager().getFragmentXML("demoTint", xml));
    // The document comes back character for character, not written anew from the parsed form.
    EXPECT_EQ(std::string(xml.asChar()), kTint);
}

TEST(FragmentManager, RefusesMalformedShadeFragments) {
    // A complete implementation, shared by the rows that break only the header. Without it those
    // rows would be refused for the missing implementation, and the header check would go
    // untested.
    const std::string impl =
        "<implementation><implementation render=\"OGSRenderer\" language=\"GLSL\" "
        "lang_version=\"3.0\"><function_name val=\"f\"/><source>x</source></implementation>"
        "</implementation>";
    // Each row breaks one rule and uses the name "bad" where it declares one, so a single
    // hasFragment check serves them all. Value rows pair a property with an unsuitable value: a
    // float3 given "1,1" has two numbers where three are needed.
    const struct {
        const char* what;
        std::string xml;
    } cases[] = {
        {"not XML", "<fragment name=\"bad\""},
        {"empty", ""},
        {"graph root",
         "<fragment_graph name=\"bad\" class=\"FragmentGraph\" version=\"1.0\"><fragments/>"
         "</fragment_graph>"},
        {"wrong class",
         "<fragment uiName=\"bad\" name=\"bad\" type=\"plumbing\" "
         "class=\"FragmentGraph\" version=\"1.0\">" +
             impl + "</fragment>"},
        {"no name",
         "<fragment uiName=\"bad\" type=\"plumbing\" class=\"ShadeFragment\" "
         "version=\"1.0\">" +
             impl + "</fragment>"},
        {"empty name",
         "<fragment uiName=\"bad\" name=\"\" type=\"plumbing\" "
         "class=\"ShadeFragment\" version=\"1.0\">" +
             impl + "</fragment>"},
        {"no version",
         "<fragment uiName=\"bad\" name=\"bad\" type=\"plumbing\" "
         "class=\"ShadeFragment\">" +
             impl + "</fragment>"},
        {"unknown type", shade_fragment("bad", "<double name=\"x\"/>")},
        {"unnamed property", shade_fragment("bad", "<float/>")},
        {"duplicate property", shade_fragment("bad", "<float name=\"x\"/><float3 name=\"x\"/>")},
        {"struct without struct_name", shade_fragment("bad", "<struct name=\"s\"/>")},
        {"value for no property",
         shade_fragment("bad", "<float name=\"x\"/>", "<float name=\"y\" value=\"1\"/>")},
        {"value of another type",
         shade_fragment("bad", "<float name=\"x\"/>", "<float3 name=\"x\" value=\"1,1,1\"/>")},
        {"value too short",
         shade_fragment("bad", "<float3 name=\"x\"/>", "<float3 name=\"x\" value=\"1,1\"/>")},
        {"value not a number",
         shade_fragment("bad", "<float name=\"x\"/>", "<float name=\"x\" value=\"abc\"/>")},
        {"bool value",
         shade_fragment("bad", "<bool name=\"x\"/>", "<bool name=\"x\" value=\"yes\"/>")},
        {"value for a texture",
         shade_fragment("bad", "<texture2 name=\"x\"/>", "<texture2 name=\"x\" value=\"a.png\"/>")},
        {"duplicate output",
         shade_fragment("bad", "", "", "<float name=\"o\"/><float name=\"o\"/>")},
        {"alias among the properties",
         shade_fragment("bad", "<alias name=\"x\" struct_name=\"float3\"/>")},
        {"alias without struct_name", shade_fragment("bad", "", "", "<alias name=\"o\"/>")},
        {"declaration without a name",
         "<fragment uiName=\"bad\" name=\"bad\" type=\"structure\" class=\"ShadeFragment\" "
         "version=\"1.0\"><implementation><implementation render=\"OGSRenderer\" "
         "language=\"GLSL\"><function_name val=\"\"/><declaration>struct s { float x; };"
         "</declaration></implementation></implementation></fragment>"},
        {"no implementation",
         "<fragment uiName=\"bad\" name=\"bad\" type=\"plumbing\" "
         "class=\"ShadeFragment\" version=\"1.0\"><properties/></fragment>"},
        {"empty implementation",
         "<fragment uiName=\"bad\" name=\"bad\" type=\"plumbing\" "
         "class=\"ShadeFragment\" version=\"1.0\"><implementation/>"
         "</fragment>"},
        {"no function name",
         "<fragment uiName=\"bad\" name=\"bad\" type=\"plumbing\" class=\"ShadeFragment\" "
         "version=\"1.0\"><implementation><implementation render=\"OGSRenderer\" "
         "language=\"GLSL\"><source>x</source></implementation></implementation></fragment>"},
        {"no source",
         "<fragment uiName=\"bad\" name=\"bad\" type=\"plumbing\" class=\"ShadeFragment\" "
         "version=\"1.0\"><implementation><implementation render=\"OGSRenderer\" "
         "language=\"GLSL\"><function_name val=\"f\"/></implementation></implementation>"
         "</fragment>"},
    };
    ScratchDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(manager().addShadeFragmentFromBuffer(c.xml.c_str(), false), "");
        // The same text goes through the file route as well, so both entry points must apply the
        // same checks. The file is written again for each row.
        EXPECT_EQ(manager().addShadeFragmentFromFile(dir.write("bad.xml", c.xml).c_str(), false),
                  "");
        EXPECT_FALSE(manager().hasFragment("bad"));
    }
    // The well-formed control of the same shape registers.
    EXPECT_EQ(
        manager().addShadeFragmentFromBuffer(
            shade_fragment("bad", "<float name=\"x\"/>", "<float name=\"x\" value=\"2\"/>").c_str(),
            false),
        "bad");
}

TEST(FragmentManager, MissingOrUnreadableFilesGiveAnEmptyNameAndAreLogged) {
    ScratchDir dir;
    const std::string missing = dir.file("missing.xml");
    // A folder with an XML name exists on disk but cannot be read as a file, which separates this
    // case from the missing one.
    std::filesystem::create_directory(dir.file("folder.xml"));
    EXPECT_EQ(manager().addShadeFragmentFromFile(missing.c_str(), false), "");
    EXPECT_EQ(manager().addShadeFragmentFromFile(dir.file("folder.xml").c_str(), false), "");
    EXPECT_EQ(manager().addFragmentGraphFromFile(missing.c_str()), "");
    EXPECT_EQ(manager().addShadeFragmentFromBuffer(nullptr, false), "");
    // Attempts are logged in order even when the read fails, so the missing file appears twice,
    // once as a fragment and once as a graph. The null buffer adds no entry because no file is
    // involved.
    EXPECT_EQ(standin::maya::fragment_files_read(),
              (std::vector<std::string>{missing, dir.file("folder.xml"), missing}));
    standin::maya::clear_fragment_files_read();
    EXPECT_TRUE(standin::maya::fragment_files_read().empty());
    EXPECT_TRUE(standin::maya::registered_fragments().empty());
}

TEST(FragmentManager, RefusesANameThatIsAlreadyRegistered) {
    ASSERT_EQ(manager().addShadeFragmentFromBuffer(kTint.c_str(), false), "demoTint");
    // Same name but a different property, so the check below can tell which of the two definitions
    // is stored.
    const std::string other = shade_fragment("demoTint", "<float name=\"other\"/>");
    EXPECT_EQ(manager().addShadeFragmentFromBuffer(other.c_str(), false), "");
    EXPECT_EQ(standin::maya::fragment_info("demoTint")->properties[0].name, "baseColor");

    // A graph may not take a fragment's name either.
    ASSERT_EQ(manager().addShadeFragmentFromBuffer(kLit.c_str(), false), "demoLit");
    // The graph is valid apart from its name, as demoLit is registered. The clash with the
    // fragment is then the one reason left to refuse it.
    const std::string graph =
        fragment_graph("demoTint", "<fragment_ref name=\"s\" ref=\"demoLit\"/>", "", "", "",
                       "<float3 name=\"o\" ref=\"s.outColor\"/>");
    EXPECT_EQ(manager().addFragmentGraphFromBuffer(graph.c_str()), "");
    EXPECT_FALSE(standin::maya::fragment_info("demoTint")->graph);
}

TEST(FragmentManager, RegistersAGraphWhoseReferencesResolve) {
    register_pieces();
    ScratchDir dir;
    const std::string path = dir.write("graph.xml", demo_graph(kGoodConnections, kGoodProperties));
    EXPECT_EQ(manager().addFragmentGraphFromFile(path.c_str()), "demoGraph");
    EXPECT_TRUE(manager().hasFragment("demoGraph"));

    const auto info = standin::maya::fragment_info("demoGraph");
    ASSERT_TRUE(info);
    EXPECT_TRUE(info->graph);
    // Each exposed parameter is flattened to name, type and ref, so one comparison covers all
    // three fields and the order of declaration.
    std::vector<std::string> exposed;
    for (const auto& p : info->properties)
        exposed.push_back(p.name + ":" + p.type + "=" + p.ref);
    EXPECT_EQ(exposed, (std::vector<std::string>{
                           "baseColor:float3=tint.baseColor", "strength:float=tint.amount",
                           "map:texture2=tint.map", "mapSampler:sampler=tint.mapSampler",
                           "lit:bool=shade.lit"}));
    // Index 1 is "strength". Its default comes from the graph's own values and replaces the 0.5
    // that tint declares for amount.
    EXPECT_EQ(info->properties[1].default_value, "0.75");
    // The key is the local name in the graph, and the value is the name the fragment was
    // registered under.
    EXPECT_EQ(info->fragments.at("shade"), "demoLit");
    ASSERT_EQ(info->connections.size(), 1u);
    EXPECT_EQ(info->connections[0].second, "shade.color");

    MStringArray names;
    manager().fragmentList(names);
    // The two pieces and the graph make three, so the list includes the fragment registered as
    // hidden.
    EXPECT_EQ(names.length(), 3u);
}

TEST(FragmentManager, RefusesGraphsThatDoNotResolve) {
    register_pieces();
    // Its output is an alias of a plain float3, needed by the last row: taking ".x" of it must be
    // refused just as for an output declared float3 directly.
    const std::string pass = shade_fragment("demoPass", "<float3 name=\"color\"/>", "",
                                            "<alias name=\"color\" struct_name=\"float3\"/>");
    ASSERT_EQ(manager().addShadeFragmentFromBuffer(pass.c_str(), false), "demoPass");
    // Rows that need an extra fragment append to this text, which keeps the two good references in
    // place.
    const std::string two =
        "<fragment_ref name=\"tint\" ref=\"demoTint\"/>"
        "<fragment_ref name=\"shade\" ref=\"demoLit\"/>";
    const std::string out = "<float3 name=\"outColor\" ref=\"shade.outColor\"/>";
    // Most rows change one part of the good graph and leave the rest valid, so the refusal can be
    // traced to that part. For example, connecting tint.outColor to shade.lit uses two existing
    // parameters and fails only because a float3 does not fit a bool.
    const struct {
        const char* what;
        std::string xml;
    } cases[] = {
        {"unregistered fragment",
         demo_graph(kGoodConnections, kGoodProperties, out,
                    two + "<fragment_ref name=\"extra\" ref=\"noSuchFragment\"/>")},
        {"duplicate local name", demo_graph(kGoodConnections, kGoodProperties, out,
                                            two + "<fragment_ref name=\"tint\" ref=\"demoLit\"/>")},
        {"no fragments", demo_graph("", "", "", "")},
        {"connection from an unknown local",
         demo_graph("<connect from=\"nobody.outColor\" to=\"shade.color\"/>", kGoodProperties)},
        {"connection from an unknown output",
         demo_graph("<connect from=\"tint.outAlpha\" to=\"shade.color\"/>", kGoodProperties)},
        {"connection to an unknown input",
         demo_graph("<connect from=\"tint.outColor\" to=\"shade.tint\"/>", kGoodProperties)},
        {"connection from an input",
         demo_graph("<connect from=\"tint.baseColor\" to=\"shade.color\"/>", kGoodProperties)},
        {"connection of another type",
         demo_graph("<connect from=\"tint.outColor\" to=\"shade.lit\"/>", kGoodProperties)},
        {"connection without a parameter",
         demo_graph("<connect from=\"tint\" to=\"shade.color\"/>", kGoodProperties)},
        {"exposed parameter of no fragment",
         demo_graph(kGoodConnections,
                    kGoodProperties + "<float name=\"gloss\" ref=\"tint.gloss\"/>")},
        {"exposed parameter of another type",
         demo_graph(kGoodConnections,
                    kGoodProperties + "<float3 name=\"amount3\" ref=\"tint.amount\"/>")},
        {"exposed parameter without a ref",
         demo_graph(kGoodConnections, kGoodProperties + "<float name=\"loose\"/>")},
        {"output of no fragment", demo_graph(kGoodConnections, kGoodProperties,
                                             "<float3 name=\"outColor\" ref=\"shade.outGlow\"/>")},
        {"value for no property",
         fragment_graph("demoGraph", two, kGoodConnections, kGoodProperties,
                        "<float name=\"missing\" value=\"1\"/>", out)},
        {"shade fragment document", kTint},
        {"member of an output that is no struct",
         demo_graph("<connect from=\"tint.outColor.x\" to=\"shade.color\"/>", kGoodProperties)},
        {"member of an alias output that is no struct",
         demo_graph("<connect from=\"pass.color.x\" to=\"shade.color\"/>", kGoodProperties, out,
                    two + "<fragment_ref name=\"pass\" ref=\"demoPass\"/>")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(manager().addFragmentGraphFromBuffer(c.xml.c_str()), "");
        EXPECT_FALSE(manager().hasFragment("demoGraph"));
    }
    // The unchanged graph is accepted after all the refusals, which shows that the shared parts
    // are sound and that no refused attempt has taken the name.
    EXPECT_EQ(
        manager().addFragmentGraphFromBuffer(demo_graph(kGoodConnections, kGoodProperties).c_str()),
        "demoGraph");
}

// A structure passes a struct on (its outputs an alias of it and its members); an accumulator's
// outputs are aliases of its inputs' types. Both take part in graphs like any fragment.
TEST(FragmentManager, AcceptsAliasOutputsDeclarationsAndStructMembers) {
    // Holds a declaration and no source, so its function name may be empty; an ordinary shade
    // fragment with source needs one. The declaration itself must be named.
    const std::string structure =
        "<fragment uiName=\"pack\" name=\"pack\" type=\"structure\" class=\"ShadeFragment\" "
        "version=\"1.0\"><properties><struct name=\"packed\" struct_name=\"Packed\"/>"
        "</properties><outputs><alias name=\"packed\" struct_name=\"Packed\"/>"
        "<float3 name=\"colour\"/></outputs><implementation><implementation "
        "render=\"OGSRenderer\" language=\"GLSL\" lang_version=\"3.0\"><function_name "
        "val=\"\"/><declaration name=\"Packed\"><![CDATA[struct Packed { vec3 colour; };]]>"
        "</declaration></implementation></implementation></fragment>";
    // Provides the struct that the graphs below pass on. Its output names "Packed", the same
    // struct name as the input of pack, and that is what lets the two connect.
    const std::string source =
        shade_fragment("makePacked", "", "", "<struct name=\"out\" struct_name=\"Packed\"/>",
                       "Packed makePacked() { Packed p; p.colour = vec3(1.0); return p; }");
    ASSERT_EQ(manager().addShadeFragmentFromBuffer(structure.c_str(), true), "pack");
    ASSERT_EQ(manager().addShadeFragmentFromBuffer(source.c_str(), false), "makePacked");
    register_pieces();
    const auto info = standin::maya::fragment_info("pack");
    ASSERT_TRUE(info);
    // The type is stored as the word "alias", and the struct it stands for is kept beside it. Code
    // comparing types has to look at both.
    EXPECT_EQ(info->outputs.at(0).type, "alias");
    EXPECT_EQ(info->outputs.at(0).struct_name, "Packed");

    const std::string fragments =
        "<fragment_ref name=\"make\" ref=\"makePacked\"/><fragment_ref name=\"pack\" "
        "ref=\"pack\"/><fragment_ref name=\"shade\" ref=\"demoLit\"/>";
    // The whole struct goes from make.out into pack.packed, and then its float3 member leaves
    // through pack.colour to shade.color. The graph's own output is the struct passed on by pack.
    const std::string graph = fragment_graph(
        "packGraph", fragments,
        "<connect from=\"make.out\" to=\"pack.packed\"/>"
        "<connect from=\"pack.colour\" to=\"shade.color\"/>",
        "", "", "<struct name=\"packed\" struct_name=\"Packed\" ref=\"pack.packed\"/>");
    EXPECT_EQ(manager().addFragmentGraphFromBuffer(graph.c_str()), "packGraph");
    // A member straight from a struct output; an alias of a struct into a float3 is refused.
    const std::string member = fragment_graph(
        "memberGraph", fragments, "<connect from=\"make.out.colour\" to=\"shade.color\"/>", "", "",
        "<float3 name=\"outColor\" ref=\"shade.outColor\"/>");
    EXPECT_EQ(manager().addFragmentGraphFromBuffer(member.c_str()), "memberGraph");
    // The first connection is good. The second sends the alias itself, which stands for Packed,
    // into a float3 input, and that mismatch refuses the whole graph.
    const std::string mistyped =
        fragment_graph("mistypedGraph", fragments,
                       "<connect from=\"make.out\" to=\"pack.packed\"/>"
                       "<connect from=\"pack.packed\" to=\"shade.color\"/>",
                       "", "", "<float3 name=\"outColor\" ref=\"shade.outColor\"/>");
    EXPECT_EQ(manager().addFragmentGraphFromBuffer(mistyped.c_str()), "");
}

TEST(FragmentManager, RemovesFragmentsAndGraphsByName) {
    register_pieces();
    ASSERT_EQ(
        manager().addFragmentGraphFromBuffer(demo_graph(kGoodConnections, kGoodProperties).c_str()),
        "demoGraph");
    EXPECT_TRUE(manager().removeFragment("demoGraph"));
    EXPECT_FALSE(manager().hasFragment("demoGraph"));
    // Removing a name twice gives false the second time, just as for a name that was never
    // registered.
    EXPECT_FALSE(manager().removeFragment("demoGraph"));
    EXPECT_TRUE(manager().removeFragment("demoTint"));
    EXPECT_FALSE(manager().removeFragment("neverRegistered"));
    // With the graph and demoTint gone, only the hidden piece is left, so removal takes the named
    // entry and nothing it refers to.
    EXPECT_EQ(standin::maya::registered_fragments(), std::vector<std::string>{"demoLit"});
    // A graph needing a removed fragment no longer resolves; re-adding the piece makes it.
    EXPECT_EQ(
        manager().addFragmentGraphFromBuffer(demo_graph(kGoodConnections, kGoodProperties).c_str()),
        "");
    // The name is free again after removal, so the same text registers a second time and the graph
    // resolves once more.
    ASSERT_EQ(manager().addShadeFragmentFromBuffer(kTint.c_str(), false), "demoTint");
    EXPECT_EQ(
        manager().addFragmentGraphFromBuffer(demo_graph(kGoodConnections, kGoodProperties).c_str()),
        "demoGraph");
}

TEST(FragmentManager, FindsRelativeFilesInFragmentPaths) {
    ScratchDir dir;
    dir.write("lib/tint.xml", kTint);
    // A bare file name is not searched for in the scratch folder before a path is added, so this
    // fails although the file exists.
    EXPECT_EQ(manager().addShadeFragmentFromFile("tint.xml", false), "");
    // A folder that does not exist is refused with false and not kept for later.
    EXPECT_FALSE(manager().addFragmentPath(dir.file("no_such_folder").c_str()));
    EXPECT_TRUE(manager().addFragmentPath(dir.file("lib").c_str()));
    EXPECT_EQ(manager().addShadeFragmentFromFile("tint.xml", false), "demoTint");
}

TEST(FragmentManager, IsUnavailableWithoutTheRenderer) {
    // Takes away the fragment manager alone. The renderer and its shader manager stay, so a caller
    // has to check the fragment manager pointer separately.
    standin::maya::set_fragment_manager_available(false);
    ASSERT_NE(MHWRender::MRenderer::theRenderer(), nullptr);
    EXPECT_EQ(MHWRender::MRenderer::theRenderer()->getFragmentManager(), nullptr);
    EXPECT_NE(MHWRender::MRenderer::theRenderer()->getShaderManager(), nullptr);
    // With the renderer itself gone, even the call that passes true gets null.
    standin::maya::set_renderer_available(false);
    EXPECT_EQ(MHWRender::MRenderer::theRenderer(true), nullptr);
    // The reset makes both available again, so neither setting carries over into the next test.
    standin::maya::reset_viewport();
    ASSERT_NE(MHWRender::MRenderer::theRenderer(), nullptr);
    EXPECT_NE(MHWRender::MRenderer::theRenderer()->getFragmentManager(), nullptr);
}

}  // namespace

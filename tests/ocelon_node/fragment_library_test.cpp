// The fragment library of ocelon_node: which files loading reads, what it skips, and what
// loading and unloading show when a fragment or the graph is missing.
#include "node_plugin.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

// A test is no plug-in: it defines no version symbols of its own.
#define MNoVersionString
#include <maya/MFnPlugin.h>
#include <maya/MFragmentManager.h>
#include <maya/MViewport2Renderer.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

using namespace ocelon_test;
using standin::maya::MessageKind;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Asks the renderer anew on each call and keeps no pointer, so the result follows whatever the
// renderer hands out at that moment.
MHWRender::MFragmentManager* fragment_manager() {
    return MHWRender::MRenderer::theRenderer()->getFragmentManager();
}

// A file that cannot be opened gives an empty string, not an error, so a caller that needs the
// contents has to check the text itself.
std::string read_file(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Replaces the whole file. The stream is a temporary that is flushed and closed at the end of the
// statement, so a load that follows reads the new text.
void write_file(const std::string& path, const std::string& text) {
    std::ofstream(path) << text;
}

// Each file is the load path the host gives, "/fragments/", the name and ".xml".
TEST(FragmentLibrary, FilesAreTheLoadPathFollowedByTheFragmentsFolderAndTheName) {
    // The doubled slash makes the path differ from the plain folder name, so the expected paths
    // below are built from the load path the host reports, not from kPluginDir.
    ASSERT_TRUE(load_node_plugin(kPluginDir + "//ocelon_node.so"));
    MObject plugin = MFnPlugin::findPlugin("ocelon_node");
    const std::string load_path = MFnPlugin(plugin).loadPath().asChar();
    // With an empty load path the expected names would start at "/fragments/" and would match a
    // plug-in that was given no path at all.
    ASSERT_FALSE(load_path.empty());
    const auto& files = standin::maya::fragment_files_read();
    // Ten shade fragments and one graph. This has to stop the test on a mismatch, because the
    // lines below index up to files[10].
    ASSERT_EQ(files.size(), 11u);
    for (std::size_t i = 0; i < kFragmentNames.size(); ++i) {
        EXPECT_EQ(files[i], load_path + "/fragments/" + kFragmentNames[i] + ".xml");
    }
    // The graph comes last, after the fragments it is built from.
    EXPECT_EQ(files[10], load_path + "/fragments/surface.xml");
}

TEST(FragmentLibrary, FragmentsRegisteredBeforeLoadingAreNotReadAgain) {
    for (const std::string& name : kFragmentNames) {
        const MString path((kFragmentSourceDir + "/" + name + ".xml").c_str());
        // The returned name is the one declared inside the XML, so this also holds each file to
        // declaring its own file name.
        ASSERT_EQ(fragment_manager()->addShadeFragmentFromFile(path, false), MString(name.c_str()));
    }
    // Registered after the loop because the graph refers to the fragments.
    ASSERT_EQ(
        fragment_manager()->addFragmentGraphFromFile((kFragmentSourceDir + "/surface.xml").c_str()),
        MString("surface"));
    // Drops the reads made by the registrations above, so that the list checked below holds only
    // what the plug-in reads.
    standin::maya::clear_fragment_files_read();

    ASSERT_TRUE(load_node_plugin());
    EXPECT_THAT(standin::maya::fragment_files_read(), IsEmpty());
    EXPECT_TRUE(override_registered());
}

TEST(FragmentLibrary, AFragmentRegisteredBeforeLoadingIsSkippedButRemovedOnUnload) {
    const MString path((kFragmentSourceDir + "/surface_info.xml").c_str());
    ASSERT_EQ(fragment_manager()->addShadeFragmentFromFile(path, false), MString("surface_info"));
    standin::maya::clear_fragment_files_read();

    ASSERT_TRUE(load_node_plugin());
    const auto& files = standin::maya::fragment_files_read();
    // One fewer than the eleven of a full load: only the fragment already registered is skipped,
    // and the graph is still read.
    EXPECT_EQ(files.size(), 10u);
    EXPECT_EQ(std::count(files.begin(), files.end(), kPluginDir + "/fragments/surface_info.xml"),
              0);
    ASSERT_TRUE(unload_node_plugin());
    // Unloading goes by name and not by who registered the fragment, so the one this test added
    // goes too.
    EXPECT_FALSE(fragment_manager()->hasFragment("surface_info"));
    EXPECT_THAT(our_registered_fragments(), IsEmpty());
}

// Loading from a copy of the plug-in folder whose fragment files a test has altered.
struct BrokenFileCase {
    const char* name;
    const char* file;        // the altered file
    bool remove;             // removed rather than renamed inside
    std::size_t files_read;  // files the load asked for
    const char* error;
    std::size_t fragments_left;  // leading entries of the list still registered
};

// GoogleTest prints a parameter through this operator; without it a failure would show the struct
// as raw bytes.
std::ostream& operator<<(std::ostream& os, const BrokenFileCase& c) {
    return os << c.name;
}

class FragmentLibraryFile : public ::testing::TestWithParam<BrokenFileCase> {};

TEST_P(FragmentLibraryFile, StopsLoadingWithItsError) {
    const BrokenFileCase& c = GetParam();
    // Each case alters a copy of its own, named after the case, so the built plug-in folder stays
    // intact for the other tests.
    const std::string dir = copy_plugin(std::string("broken_") + c.name);
    const std::string file = dir + "/fragments/" + c.file + ".xml";
    if (c.remove) {
        std::filesystem::remove(file);
    } else {
        std::string text = read_file(file);
        // The closing quote is part of the search text, so looking for "surface" does not match a
        // longer name such as "surface_info".
        const std::string declared = std::string("name=\"") + c.file + "\"";
        // If the declaration were not found, replace() would throw for a position of npos; this
        // reports a plain failure instead.
        ASSERT_NE(text.find(declared), std::string::npos);
        text.replace(text.find(declared), declared.size(), "name=\"renamed\"");
        write_file(file, text);
    }

    standin::maya::StderrCapture err;
    EXPECT_FALSE(load_node_plugin(dir + "/ocelon_node.so"));
    EXPECT_THAT(reports(err.text()), ElementsAre("main:122"));
    EXPECT_THAT(message_texts(MessageKind::Error), ElementsAre(c.error));
    EXPECT_EQ(standin::maya::fragment_files_read().size(), c.files_read);
    // The altered file is the last one asked for, so loading does not go on to later files after a
    // failure.
    EXPECT_EQ(standin::maya::fragment_files_read().back(), file);
    for (std::size_t i = 0; i < kFragmentNames.size(); ++i) {
        // What was registered before the failure stays. With surface_prepare at index 5, entries 0
        // to 4 are present and 5 to 9 are not.
        EXPECT_EQ(fragment_manager()->hasFragment(kFragmentNames[i].c_str()), i < c.fragments_left)
            << kFragmentNames[i];
    }
    EXPECT_FALSE(fragment_manager()->hasFragment("surface"));
    EXPECT_FALSE(override_registered());
    // The node type outlives the failed load, while the override was never registered.
    EXPECT_TRUE(node_type_registered());
}

// The failing file counts as read even when it is missing, so files_read is one more than
// fragments_left: 1 and 0 for the first fragment, 6 and 5 for surface_prepare, 11 and 10 for the
// graph.
INSTANTIATE_TEST_SUITE_P(
    Files, FragmentLibraryFile,
    ::testing::Values(BrokenFileCase{"FirstFragmentMissing", "float4ToFloatX", true, 1,
                                     "Failed to register fragment 'float4ToFloatX'.", 0},
                      BrokenFileCase{"FragmentDeclaresAnotherName", "surface_prepare", false, 6,
                                     "Failed to register fragment 'surface_prepare'.", 5},
                      BrokenFileCase{"GraphMissing", "surface", true, 11,
                                     "Failed to register fragment graph surface.", 10},
                      BrokenFileCase{"GraphDeclaresAnotherName", "surface", false, 11,
                                     "Failed to register fragment graph surface.", 10}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FragmentLibrary, NoFragmentManagerFailsLoadingWithoutMessage) {
    // Must come before loading, since it is the load that asks for the manager.
    standin::maya::set_fragment_manager_available(false);
    standin::maya::StderrCapture err;
    EXPECT_FALSE(load_node_plugin());
    EXPECT_THAT(reports(err.text()), ElementsAre("main:122"));
    EXPECT_THAT(all_message_texts(), IsEmpty());
    EXPECT_THAT(standin::maya::fragment_files_read(), IsEmpty());
}

// Unloading while some of the library is already gone or a manager is missing.
TEST(FragmentLibrary, GraphRemovedBySomeoneElseStopsRemovalAtTheGraph) {
    ASSERT_TRUE(load_node_plugin());
    ASSERT_TRUE(fragment_manager()->removeFragment("surface"));
    standin::maya::StderrCapture err;
    EXPECT_FALSE(unload_node_plugin());
    EXPECT_THAT(reports(err.text()), ElementsAre("main:158"));
    EXPECT_THAT(message_texts(MessageKind::Warning),
                ElementsAre("Failed to remove fragment graph surface."));
    // The graph is removed before the fragments, so a failure there leaves all ten of them
    // registered.
    EXPECT_EQ(our_registered_fragments(), kFragmentNames);
    // The effect cache is cleared only after the removals succeed, so a stop at the graph never
    // reaches it.
    EXPECT_EQ(standin::maya::effect_cache_clear_count(), 0);
    EXPECT_TRUE(node_type_registered());
}

TEST(FragmentLibrary, FragmentRemovedBySomeoneElseStopsRemovalThere) {
    ASSERT_TRUE(load_node_plugin());
    ASSERT_TRUE(fragment_manager()->removeFragment("surface_prepare"));
    standin::maya::StderrCapture err;
    EXPECT_FALSE(unload_node_plugin());
    EXPECT_THAT(reports(err.text()), ElementsAre("main:158"));
    EXPECT_THAT(message_texts(MessageKind::Warning),
                ElementsAre("Failed to remove fragment surface_prepare."));
    // Removal runs in list order: the five entries before surface_prepare are gone, and the four
    // after it were not tried.
    EXPECT_THAT(our_registered_fragments(),
                ElementsAre("lighting_contributions", "surface_lighting", "surface_combiner",
                            "surface_texture"));
    EXPECT_EQ(standin::maya::effect_cache_clear_count(), 0);
}

TEST(FragmentLibrary, EffectCacheFailureIsReturnedAsItsOwnStatus) {
    ASSERT_TRUE(load_node_plugin());
    standin::maya::clear_faults();
    // Makes the call fail with a code that can be told apart from a general failure, for the
    // comparison of the returned status below.
    standin::maya::fail_call("MShaderManager::clearEffectCache", 1, MStatus::kInvalidParameter);
    standin::maya::StderrCapture err;
    const MStatus status = unload_node_plugin();
    EXPECT_EQ(status.statusCode(), MStatus::kInvalidParameter);
    EXPECT_THAT(reports(err.text()), ElementsAre("main:158"));
    EXPECT_THAT(message_texts(MessageKind::Warning),
                ElementsAre("Failed to clear shader manager effect cache."));
    // The cache is cleared after the fragments are removed, so its failure does not bring them
    // back or keep them.
    EXPECT_THAT(our_registered_fragments(), IsEmpty());
}

TEST(FragmentLibrary, NoShaderManagerAtUnloadFailsWithoutMessage) {
    ASSERT_TRUE(load_node_plugin());
    // Set only after loading has succeeded, so that unloading alone meets the missing manager.
    standin::maya::set_shader_manager_available(false);
    standin::maya::StderrCapture err;
    EXPECT_FALSE(unload_node_plugin());
    EXPECT_THAT(reports(err.text()), ElementsAre("main:158"));
    EXPECT_THAT(all_message_texts(), IsEmpty());
    EXPECT_THAT(our_registered_fragments(), IsEmpty());
    // Unloading ends before the node type is deregistered, although the fragments are already
    // gone.
    EXPECT_TRUE(node_type_registered());
}

}  // namespace

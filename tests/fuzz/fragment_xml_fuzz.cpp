// Shade fragment and fragment graph XML: the input is registered as a fragment and as a graph
// (whose fragment references may name the project's fragments, registered once), then removed.
#include <maya/MFragmentManager.h>
#include <maya/MString.h>
#include <maya/MViewport2Renderer.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

MHWRender::MFragmentManager* manager() {
    static MHWRender::MFragmentManager* m = [] {
        MHWRender::MFragmentManager* fm = MHWRender::MRenderer::theRenderer()->getFragmentManager();
        // Fragments first: the graph among them refers to them.
        std::vector<std::filesystem::path> files;
        for (const auto& e : std::filesystem::directory_iterator(OCELON_FRAGMENT_DIR)) {
            files.push_back(e.path());
        }
        for (int pass = 0; pass < 2; ++pass) {
            for (const auto& f : files) {
                const MString name(f.string().c_str());
                pass == 0 ? fm->addShadeFragmentFromFile(name, false)
                          : fm->addFragmentGraphFromFile(name);
            }
        }
        if (!fm->hasFragment("surface")) {
            std::fprintf(stderr, "fragment_xml_fuzz: the fragments of %s did not register\n",
                         OCELON_FRAGMENT_DIR);
            std::abort();
        }
        return fm;
    }();
    return m;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    MHWRender::MFragmentManager* fm = manager();
    const std::string text(reinterpret_cast<const char*>(data), size);
    for (const MString& name : {fm->addShadeFragmentFromBuffer(text.c_str(), false),
                                fm->addFragmentGraphFromBuffer(text.c_str())}) {
        if (name.length() > 0) {
            MString xml;
            fm->getFragmentXML(name, xml);
            fm->removeFragment(name);
        }
    }
    return 0;
}

#pragma once
// Checks exported eye shaders against the shader definition that the registry resolves.

#include <string>
#include <vector>

namespace ocelon::session {

struct DefinitionInput {
    std::string name;
    std::string type;  // Sdf value type name, e.g. "float", "color3f"
};

struct Definition {
    bool found = false;
    std::string uri;  // the definition file the registry read
    std::vector<DefinitionInput> inputs;
    std::vector<DefinitionInput> outputs;
};

// Resolves `identifier` through the shader registry.
Definition resolve_definition(const std::string& identifier);

struct ShaderCheck {
    std::string prim;                     // path of the exported shader prim
    std::string material;                 // path of the material holding it, empty for none
    int inputs = 0;                       // inputs authored on it
    std::vector<std::string> mismatches;  // one line per undeclared or mistyped input or output
    // Its outputs that the definition does not declare: the material slots (displacement,
    // volume) that it feeds and that no renderer draws it on.
    std::vector<std::string> undeclared_outputs;
};

struct ExportedLayer {
    std::vector<std::string> materials;  // paths of every material prim
    std::vector<ShaderCheck> shaders;    // every shader with the identifier, in stage order
};

// Opens the exported layer and checks every shader with `identifier` against `definition`.
// `problem` is set when the layer cannot be opened.
ExportedLayer check_exported_shaders(const std::string& usd_file, const std::string& identifier,
                                     const Definition& definition, std::string& problem);

}  // namespace ocelon::session

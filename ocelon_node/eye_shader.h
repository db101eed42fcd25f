// The dolvexEyeShader dependency node: an eye's shading parameters, with outColor following
// pupilColor in Maya's own evaluation.
#pragma once

#include <maya/MDataBlock.h>
#include <maya/MObject.h>
#include <maya/MPlug.h>
#include <maya/MPxNode.h>
#include <maya/MStatus.h>
#include <maya/MString.h>
#include <maya/MTypeId.h>

// The class is exported whole: other plug-ins link against its attribute handles.
#if defined(_WIN32) && defined(OCELON_NODE_EXPORTS)
#define OCELON_NODE_EXPORT __declspec(dllexport)
#elif defined(_WIN32)
#define OCELON_NODE_EXPORT __declspec(dllimport)
#else
#define OCELON_NODE_EXPORT __attribute__((visibility("default")))
#endif

class OCELON_NODE_EXPORT EyeShaderNode : public MPxNode {
public:
    EyeShaderNode();
    EyeShaderNode(const EyeShaderNode& other);
    EyeShaderNode& operator=(const EyeShaderNode& other);
    ~EyeShaderNode() override;

    static void* creator();
    static MStatus initialize();

    MStatus compute(const MPlug& plug, MDataBlock& data) override;

    static const MString TYPE_NAME;
    static const MTypeId TYPE_ID;
    static const MString DRAW_DB_CLASSIFICATION;
    static const MString FULL_CLASSIFICATION;
    static const MString DRAW_REGISTRANT_ID;

    // Attribute handles, assigned by initialize() when the node type is registered.
    static MObject m_texture_file_attr;
    static MObject m_gaze_locator_attr;
    static MObject m_eye_pivot_attr;
    static MObject m_iris_scale_x_attr;
    static MObject m_iris_scale_y_attr;
    static MObject m_pupil_scale_x_attr;
    static MObject m_pupil_scale_y_attr;
    static MObject m_cat_eye_attr;
    static MObject m_pupil_color_attr;
    static MObject m_ior_attr;
    static MObject m_specular_roughness;
    static MObject m_iris_depth;
    static MObject m_enable_pref;
    static MObject m_out_color_attr;
};

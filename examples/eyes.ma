//Maya ASCII 2024 scene
//Name: eyes.ma
//Codeset: UTF-8
requires maya "2024";
requires "ocelon_node" "1.0";
currentUnit -l centimeter -a degree -t film;
createNode transform -n "gazeTarget";
	setAttr ".t" -type "double3" 0.5 1.25 20 ;
createNode dolvexEyeShader -n "leftEyeShader";
	setAttr ".f" -type "string" "textures/hazel_iris.png";
	setAttr ".isx" 0.45;
	setAttr ".isy" 0.45;
	setAttr ".psx" 0.18;
	setAttr ".psy" 0.22;
	setAttr ".pc" -type "float3" 0.02 0.015 0.01 ;
	setAttr ".ior" 1.376;
	setAttr ".spr" 0.12;
	setAttr ".ird" 0.6;
	setAttr ".epr" yes;
createNode shadingEngine -n "leftEyeSG";
createNode dolvexEyeShader -n "creature:rightEyeShader";
	setAttr ".f" -type "string" "textures/blue_iris.png";
	setAttr ".ep" -type "double3" 0.1 0 0 ;
	setAttr ".ce" 0.7;
	setAttr ".psx" 0.08;
	setAttr ".psy" 0.3;
	setAttr ".spr" 0.3;
createNode shadingEngine -n "creature:rightEyeSG";
connectAttr "leftEyeShader.oc" "leftEyeSG.ss";
connectAttr "gazeTarget.m" "creature:rightEyeShader.gl";
connectAttr "creature:rightEyeShader.oc" "creature:rightEyeSG.ss";
// End of eyes.ma

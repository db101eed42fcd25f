#ifndef OCELON_STANDIN_SDF_IDENTIFIER_H
#define OCELON_STANDIN_SDF_IDENTIFIER_H

#include "pxr/pxr.h"

#include <cstdint>
#include <string>

PXR_NAMESPACE_OPEN_SCOPE

/// Decodes one UTF-8 code point at s[*pos], advancing *pos; false when the
/// bytes there are not valid UTF-8.
bool Sdf_DecodeUtf8(const std::string& s, size_t* pos, uint32_t* cp);

bool Sdf_IsXidStart(uint32_t cp);
bool Sdf_IsXidContinue(uint32_t cp);

/// '_' or an XID_Start character, then XID_Continue characters.
bool Sdf_IsValidIdentifier(const std::string& name);

PXR_NAMESPACE_CLOSE_SCOPE

#endif

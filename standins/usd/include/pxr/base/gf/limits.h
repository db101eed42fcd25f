#ifndef PXR_BASE_GF_LIMITS_H
#define PXR_BASE_GF_LIMITS_H

/// Vectors shorter than this are not normalized.
#define GF_MIN_VECTOR_LENGTH 1e-10

/// Tolerance of orthogonalization.
#define GF_MIN_ORTHO_TOLERANCE 1e-6

#endif

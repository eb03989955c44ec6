/*
 * Names the depth layers from lowest to highest; ZRKUIRecorder casts a template's "layer" number
 * straight to these values.
 */
#pragma once

enum ZRKUIDepthLayerType { eUIDepthLayer_Bottom = 0, eUIDepthLayer_Normal = 1, eUIDepthLayer_Top = 2 };

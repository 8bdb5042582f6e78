/*
 * Registers PoolProbe so that the JSON templates can name it.
 */
#include "engine/scene/ComponentRegistry.h"
#include "pool/PoolTestSupport.h"

REGISTER_COMPONENT(PoolProbe);

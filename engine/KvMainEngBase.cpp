/*
 * Defines the virtual destructor, so an engine can be deleted through this base.
 */
#include "engine/KvMainEngBase.h"

KvMainEngBase::~KvMainEngBase() = default;

// document/visitors/first_position.h: where the caret can first stand in a story.
#pragma once

#include "document/visitors/story_root.h"

namespace zo {

/// Past a list label and any floating object. The caller holds the story's lock.
uint32_t nPremierePosition(const CRacineHistoire& racine);

}  // namespace zo

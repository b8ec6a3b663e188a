// document/editing/edit_options.h: the options of an edit, which share their word with those of the range walk.
#pragma once

#include "document/visitors/range_visitor.h"

namespace zo {

enum EOptionEdition : uint32_t {
    /// Fields protect nothing: their results are edited like any other text.
    kEditionDansLesChamps = kPlageSansRepli,
    /// New content goes where it is asked to, even in the result of a field.
    kEditionSansRenvoiHorsChamp = 0x100,
    /// What is removed may start in the result of a field.
    kEditionDepuisUnChamp = kPlageSansChampExterne,
    kEditionGardeSignets = 0x400,
};

}  // namespace zo

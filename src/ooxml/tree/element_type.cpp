// ooxml/tree/element_type.cpp: the name of each element type.
#include "ooxml/tree/element_type.h"

#include <iterator>

namespace zo {
namespace {

// clang-format off
constexpr STNom kNoms[] = {
    /*   0 */ "ep:Properties", "cp:coreProperties", "ct:Types", "pr:Relationships", "w:document",
    /*   5 */ "w:fonts", "w:styles", "w:settings", "a:theme", "w:hdr",
    /*  10 */ "w:ftr", "", "w:numbering", "presetShapeDefinitons", "",
    /*  15 */ "pr:Relationship", "ct:Override", "w:background", "w:body", "w:p",
    /*  20 */ "w:pPr", "w:hyperlink", "w:r", "w:t", "w:br",
    /*  25 */ "w:instrText", "w:delText", "w:sym", "w:noBreakHyphen", "w:softHyphen",
    /*  30 */ "w:dayShort", "w:monthShort", "w:yearShort", "w:dayLong", "w:monthLong",
    /*  35 */ "w:yearLong", "w:annotationRef", "w:footnoteRef", "w:endnoteRef", "w:separator",
    /*  40 */ "w:continuationSeparator", "w:pgNum", "w:cr", "w:tab", "w:lastRenderedPageBreak",
    /*  45 */ "w:ins", "w:del", "w:moveTo", "w:moveFrom", "w:tbl",
    /*  50 */ "w:tblPr", "w:tblW", "w:tblCellSpacing", "w:tblInd", "w:tblBorders",
    /*  55 */ "w:tblCellMar", "w:top", "w:tblpPr", "w:tblGrid", "w:tr",
    /*  60 */ "w:tblPrEx", "w:trPr", "w:trPrChange", "w:wBefore", "w:wAfter",
    /*  65 */ "w:trHeight", "w:tc", "w:tcPr", "w:tcW", "w:tcBorders",
    /*  70 */ "w:tcMar", "w:tblLook", "w:sectPr", "", "w:pgSz",
    /*  75 */ "w:pgMar", "w:pgBorders", "w:headerReference", "w:footerReference", "w:titlePg",
    /*  80 */ "w:docDefaults", "w:rPrDefault", "w:pPrDefault", "w:style", "w:tblStylePr",
    /*  85 */ "w:rPr", "w:rFonts", "w:rPrChange", "w:ins", "w:del",
    /*  90 */ "w:moveFrom", "w:moveTo", "w:framePr", "w:numPr", "w:pBdr",
    /*  95 */ "w:bdr", "w:shd", "w:cnfStyle", "w:tabs", "w:tab",
    /* 100 */ "w:defaultTabStop", "w:evenAndOddHeaders", "w:compat", "w:compatSetting", "w:trackRevisions",
    /* 105 */ "w:drawing", "", "wp:anchor", "wp:extent", "wp:effectExtent",
    /* 110 */ "wp:docPr", "wp:cNvGraphicFramePr", "wp:simplePos", "wp:posOffset", "wp:positionV",
    /* 115 */ "wp:posOffset", "wp:positionH", "wp:wrapNone", "wp:wrapSquare", "wp:wrapTight",
    /* 120 */ "wp:wrapThrough", "wp:wrapTopAndBottom", "wp:wrapPolygon", "wp:start", "wp:lineTo",
    /* 125 */ "a:graphic", "a:graphicData", "pic:pic", "pic:nvPicPr", "pic:cNvPicPr",
    /* 130 */ "pic:cNvPr", "a:blipFill", "pic:spPr", "wpg:grpSpPr", "a:xfrm",
    /* 135 */ "a:off", "a:ext", "a:chOff", "a:chExt", "a:prstGeom",
    /* 140 */ "a:custGeom", "a:avLst", "a:gdLst", "a:ahLst", "a:cxnLst",
    /* 145 */ "a:rect", "a:pathLst", "a:path", "a:close", "a:moveTo",
    /* 150 */ "a:lnTo", "a:arcTo", "a:quadBezTo", "a:cubicBezTo", "a:pt",
    /* 155 */ "a:gd", "a:blip", "a:stretch", "a:tile", "a:fillRect",
    /* 160 */ "a:srcRect", "w:docGrid", "w:type", "w:cols", "w:col",
    /* 165 */ "wps:wsp", "wpc:wpc", "wpg:wgp", "wpc:bg", "wpc:whole",
    /* 170 */ "wps:txbx", "wps:linkedTxbx", "wps:cNvCnPr", "wps:cNvSpPr", "wpg:cNvGrpSpPr",
    /* 175 */ "wps:bodyPr", "a:noAutofit", "a:spAutoFit", "a:normAutofit", "wps:style",
    /* 180 */ "a:lnRef", "a:fillRef", "a:effectRef", "a:fontRef", "w:txbxContent",
    /* 185 */ "w:sdt", "w:sdtPr", "w:sdtContent", "a:themeElements", "a:extLst",
    /* 190 */ "a:clrScheme", "a:dk1", "a:srgbClr", "a:scrgbClr", "a:hslClr",
    /* 195 */ "a:sysClr", "a:schemeClr", "a:prstClr", "a:fontScheme", "a:majorFont",
    /* 200 */ "a:minorFont", "a:latin", "a:ea", "a:cs", "a:font",
    /* 205 */ "a:fmtScheme", "w:fldChar", "w:pict", "v:shape", "v:rect",
    /* 210 */ "v:imagedata", "w10:wrap", "v:textbox", "w:object", "w:fldSimple",
    /* 215 */ "w:bookmarkStart", "w:bookmarkEnd", "mc:AlternateContent", "mc:Choice", "mc:Fallback",
    /* 220 */ "a:ln", "a:headEnd", "a:tailEnd", "a:extLst", "a:noFill",
    /* 225 */ "a:solidFill", "a:gradFill", "a:gsLst", "a:gs", "a:pattFill",
    /* 230 */ "", "a:prstDash", "a:custDash", "a:ds", "a:round",
    /* 235 */ "a:bevel", "a:miter", "a:fgClr", "a:bgClr", "a:fillStyleLst",
    /* 240 */ "a:lnStyleLst", "a:effectStyleLst", "a:bgFillStyleLst", "a:tint", "a:shade",
    /* 245 */ "a:comp", "a:inv", "a:gray", "a:alpha", "a:alphaOff",
    /* 250 */ "a:alphaMod", "a:hue", "a:hueOff", "a:hueMod", "a:sat",
    /* 255 */ "a:satOff", "a:satMod", "a:lum", "a:lumOff", "a:lumMod",
    /* 260 */ "a:red", "a:redOff", "a:redMod", "a:green", "a:greenOff",
    /* 265 */ "a:greenMod", "a:blue", "a:blueOff", "a:blueMod", "a:gamma",
    /* 270 */ "a:invGamma", "dc:creator", "dc:title", "cp:category", "cp:contentStatus",
    /* 275 */ "dcterms:created", "dc:description", "cp:keywords", "cp:lastModifiedBy", "cp:lastPrinted",
    /* 280 */ "dcterms:modified", "cp:revision", "dc:subject", "ep:Company", "w:lvl",
    /* 285 */ "w:abstractNum", "w:num", "w:lvlOverride", "w:numPicBullet", "w:pgNumType",
    /* 290 */ "w:font", "w:val", "",
};
// clang-format on
static_assert(std::size(kNoms) == static_cast<size_t>(ETypeElement::Inconnu) + 1);

}  // namespace

// The name is a copy of a table entry found by position, with no search. Its `local` views a
// string literal, so it stays valid for as long as the program runs, whatever becomes of the
// caller. An entry written without a prefix has the namespace `Aucun`; one written as "" also has
// an empty local name, as at 11, 73 and 292. Going back from a name to a type needs more than this
// table, because names repeat: "w:ins" is at 45 and 88, "w:tab" at 43 and 99, "a:extLst" at 189
// and 223. `TElementConserve` takes its namespace from here unless its template argument gives
// one.
STNom NomDuType(ETypeElement type) {
    // The value of the enumerator is the index, so the table must keep the order of
    // `ETypeElement`, and `type` must be one of its enumerators, `Inconnu` at most. For example,
    // the value 19 gives "w:p", which was split when compiling into the namespace `W` and the
    // local name "p". The `static_assert` compares only the number of entries with `Inconnu`, the
    // last index: a type added without its name stops the build, but two names in each other's
    // place still compile, and each type then answers to the other's name. A new type therefore
    // needs its name at the same position, and the numbers in the margin move with it.
    return kNoms[static_cast<size_t>(type)];
}

}  // namespace zo

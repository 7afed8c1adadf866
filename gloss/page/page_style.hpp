// The page's style sheet, inline so the page needs nothing else.
#pragma once

#include <string_view>

namespace gloss {

// Sections are laid out only when they come near the screen, so a long
// text opens at once. The details of a word come up on hover and on
// keyboard focus, without script; the section that holds them is lifted
// above the next one so they are not hidden under it. A paragraph keeps its
// distance above it, so one that goes on in the next section (class c) is
// flush with its first part.
//
// The checkbox at the top of the page hides the short glosses (:has(), no
// script) without moving a word: each keeps its room, and shows its gloss
// again on hover and focus. A known word (class k) is green, without a
// short gloss.
//
// The details are fixed to the window, so that they can be kept inside it:
// the section being read is laid out as any other block while the pointer
// or the focus is in it (a section laid out only near the screen would hold
// them, as it holds anything fixed), and it is a block formatting context
// either way, so the switch moves nothing. Where the browser can anchor
// them, they hang under the word, aligned with its start; at the end of a
// line they open the other way, in a narrow window they take its width, and
// near its bottom they stand above the word. They are never taller than
// half the window less half the tallest word (a word of six lines of gloss),
// so above or below always has room for them. Without anchoring they stand
// at the foot of the window.
inline constexpr std::string_view pageStyle = R"(
:root{color-scheme:light}
body{margin:0 auto;max-width:62em;padding:1em 1.5em 3em;background:#fbfaf6;color:#1b1b1b;
font-family:"Noto Naskh Arabic","Amiri","Scheherazade New","DejaVu Sans",serif}
header,#summary{direction:ltr;text-align:left;font-family:"DejaVu Sans",Arial,sans-serif}
header h1{font-size:1.25em;margin:.2em 0}
header p{margin:.2em 0 1em;color:#555}
a{color:#1a4d8f}
section.t{display:flow-root;content-visibility:auto;contain-intrinsic-size:auto 40em;position:relative}
section.t:hover,section.t:focus-within{z-index:2;content-visibility:visible}
main p{margin:.75em 0 0;line-height:1;font-size:1.65em}
p.c{margin-top:0}
.w,.u{display:inline-block;vertical-align:top;text-align:center;margin:0 .06em .45em;padding:0 .1em;
border-radius:.25em;outline:none}
.w:hover,.w:focus,.u:hover,.u:focus{background:#fff0b8}
.w:focus,.u:focus{box-shadow:0 0 0 2px #1a4d8f}
.w>b,.u>b{display:block;font-weight:normal;line-height:1.5}
.w>i{display:block;direction:ltr;font:.8rem/1.25 "DejaVu Sans",Arial,sans-serif;color:#1a4d8f;
max-width:11rem;margin:0 auto;overflow-wrap:anywhere}
.x{display:inline-block;vertical-align:top;text-align:center;margin:0 .06em .45em;padding:0 .1em .1em;
border:1px solid #9db4d6;border-top:none;border-radius:0 0 .4em .4em;background:#f1f5fb}
.x>.w,.x>.u{margin-bottom:.1em}
.x>i{display:block;direction:ltr;font:bold .8rem/1.25 "DejaVu Sans",Arial,sans-serif;color:#0b5a3a;
font-style:normal;border-top:1px dashed #9db4d6;padding-top:.1em;max-width:20rem;margin:0 auto;
overflow-wrap:anywhere}
.u>b{color:#a3271b;text-decoration:underline wavy #d28a80;text-underline-offset:.3em}
.k>b{color:#2d6a36;text-decoration:underline solid #a9cfae;text-underline-offset:.3em}
header p.switch{color:#1b1b1b}
body:has(#hide-glosses:checked) main .w>i{visibility:hidden}
body:has(#hide-glosses:checked) main .w:is(:hover,:focus-within)>i{visibility:visible}
small{display:none;position:fixed;z-index:3;box-sizing:border-box;min-width:min(18em,100vw - 1em);
max-width:min(30em,100vw - 1em);max-height:calc(50vh - 4.5rem);overflow-y:auto;
background:#fff;border:1px solid #8a8a8a;border-radius:.3em;box-shadow:0 .2em .6em rgba(0,0,0,.25);
padding:.4em .6em;direction:ltr;text-align:left;font:.85rem/1.4 "DejaVu Sans",Arial,sans-serif;color:#1b1b1b}
.w:hover>small,.w:focus-within>small,.u:hover>small,.u:focus-within>small{display:block}
@supports not ((anchor-name:--a) and (position-try-fallbacks:flip-block) and (anchor-scope:all)){
small{left:.5em;right:.5em;bottom:.5em;margin:0 auto}
}
@supports (anchor-name:--a) and (position-try-fallbacks:flip-block) and (anchor-scope:all){
.w,.u{anchor-name:--word;anchor-scope:--word}
small{position-anchor:--word;top:anchor(bottom);right:anchor(right);margin:0 .25em;
position-try-fallbacks:flip-inline,--across,flip-block,flip-block flip-inline,--across-above}
@position-try --across{top:anchor(bottom);bottom:auto;right:.5em;left:.5em}
@position-try --across-above{top:auto;bottom:anchor(top);right:.5em;left:.5em}
}
small>em{display:block;font-style:normal;font-weight:bold;margin-top:.3em}
small>em.a,small>em.m{font-weight:normal;color:#777}
small>em.n{color:#a3271b}
small>cite{display:block;font-style:normal;color:#555;font-size:.9em}
small bdi{font-family:"Noto Naskh Arabic","Amiri",serif;font-size:1.25em}
#summary{border-top:1px solid #bbb;margin-top:2em;padding-top:.5em}
#summary table{border-collapse:collapse}
#summary td,#summary th{padding:.1em .8em;border-bottom:1px solid #ddd}
#summary td.n{text-align:right}
#summary td.f{font-family:"Noto Naskh Arabic","Amiri",serif;font-size:1.3em;direction:rtl;text-align:right}
@media print{
body{background:none;max-width:none;padding:0;font-size:11pt}
section.t{content-visibility:visible}
.w,.u,.x{break-inside:avoid}
.x{background:none}
.w:hover,.w:focus,.u:hover,.u:focus{background:none;box-shadow:none}
small,.w:hover>small,.w:focus-within>small,.u:hover>small,.u:focus-within>small{display:none}
.u>b{text-decoration:underline dotted}
a{color:inherit;text-decoration:none}
#summary{break-before:page}
}
)";

}  // namespace gloss

#pragma once
// The prize database step: the installed application finds each prize's
// picture through the path kept in its prize database, shipped relative to
// the installation directory. UpdatePrizeDatabase (install/steps.h) puts the
// directory in front of those paths.

// The database below the installation directory, and the alias it is opened under.
inline constexpr char kPrizeDatabaseFile[] = "\\anmoyu\\minger.edb";
inline constexpr char kPrizeDatabaseAlias[] = "奖品";
// The text field holding the picture path.
inline constexpr char kPrizePictureField[] = "奖品图片";
// The shipped database holds five prizes; the step makes this many passes
// whatever the record count.
inline constexpr int kPrizeRecordPasses = 5;

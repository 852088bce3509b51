#pragma once
// The product's description, shared by the program's code and its version
// block (resources/setup.rc, which reads it through the preprocessor, hence a
// macro). The code gets it in code page 936, the version block in UTF-16.

#define PRODUCT_BLURB "桉墨屿抽奖软件是一款文字/照片全功能抽奖软件、界面简洁、操作简单、可视化编辑界面，容易上手的抽奖软件，适用于年会抽奖、晚会抽奖、活动抽奖、婚礼抽奖、庆典抽奖、生日抽奖等各类抽奖活动。"

Function main()
  main = "a" & _
    "b" ' comment
  Rem more
End Function
